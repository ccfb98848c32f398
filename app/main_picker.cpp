// The main window's handlers of the ingredient picker: opening and closing the
// panel, the reload handshake with the editor, the group filter, taking an
// ingredient into the recipe, sorting and "Bearbeiten".
#include <utility>

#include "app/main.h"
#include "database/database_file.h"
#include "database/edit.h"
#include "database/list_order.h"
#include "platform/files.h"

namespace tz {
namespace {

constexpr int kScaleOpenValue = 581;
constexpr int kScaleClosedValue = 583;

// Marks the picker busy for the time of a load that lets events through, and
// ends the progress display however the load ends.
class BusyLoad {
public:
    BusyLoad(Picker& picker, Ui& ui) : picker_(picker), ui_(ui) { picker_.busy = true; }
    ~BusyLoad() {
        picker_.busy = false;
        ui_.progressDone();
    }
    BusyLoad(const BusyLoad&) = delete;
    BusyLoad& operator=(const BusyLoad&) = delete;

private:
    Picker& picker_;
    Ui& ui_;
};

}  // namespace

bool Tfrm_main::lstchange() const {
    return editorLink != nullptr ? editorLink->lstchange : lstchange_;
}

void Tfrm_main::setLstchange(bool value) {
    if (editorLink != nullptr) editorLink->lstchange = value;
    lstchange_ = value;
}

void Tfrm_main::fillPicker(PickerDocument&& document, std::optional<PickerSource> source) {
    StatusBar1[0] = txFill(tx("Datensätze: %1"), {std::to_string(document.ingredients.size())});
    picker.fill(std::move(document), std::move(source));
}

void Tfrm_main::Button2Click() {
    setScaleSlide(true, kScaleOpenValue);
    // A second press while the list loads only slides.
    if (picker.busy || !fileExists(settings_.currentDatabase())) {
        return;
    }
    if (settings_.reloadRequested()) {
        settings_.resolveCurrentDatabase();
        setLstchange(true);
    }
    // A copy: the load lets events through, and closing the editor meanwhile resolves again.
    const std::string dbfiles = settings_.currentDatabase();
    if (settings_.tipsPanelOn()) {
        panels.pnl_tipsVisible = true;
    }
    if (!lstchange()) {
        return;
    }
    // The load lets pending events through: the panel's timer runs meanwhile
    // and slides it on, as the window shows its sliding state from now on.
    ui_.windowChanged(*this);
    const std::optional<PickerSource> source = pickerSourceOf(dbfiles);
    PickerDocument document;
    try {
        // The list fills at once from the document; the window stays alive
        // while the file is read instead.
        BusyLoad load(picker, ui_);
        document = LoadPickerDocument(dbfiles, [this](int percent) {
            ui_.progress(tx("Datenbank wird geladen ..."), percent);
        });
    } catch (const WrongRootError& error) {
        // The reload request is spent once the file has been parsed.
        settings_.setReloadRequested(false);
        reportError(ui_, error);
        return;
    } catch (const DatabaseLoadError& error) {
        reportError(ui_, error);
        return;
    }
    settings_.setReloadRequested(false);
    fillPicker(std::move(document), source);
    setLstchange(false);
    picker.ComboBox1Text = tx(kAllGroups);
    // A file the editor opened itself is named, else the one just read.
    const std::string editorFile =
        editorLink != nullptr && !editorLink->opened.empty() ? editorLink->opened : dbfiles;
    StatusBar1[1] =
        txFill(tx("Datenbankdatei \"%1\" erfolgreich geladen !"), {fileNamePart(editorFile)});
}

void Tfrm_main::Button3Click() { setScaleSlide(false, kScaleClosedValue); }

void Tfrm_main::ComboBox1Change() {
    if (picker.busy) return;
    const std::string dbfiles = settings_.currentDatabase();
    // The list shows what the file holds now; a file unchanged since the last
    // read needs no second read.
    if (picker.showsCurrent(dbfiles)) {
        picker.filter(picker.ComboBox1Text);
        return;
    }
    const std::optional<PickerSource> source = pickerSourceOf(dbfiles);
    PickerDocument document;
    try {
        document = LoadPickerDocument(dbfiles);
    } catch (const DatabaseLoadError& error) {
        reportError(ui_, error);
        return;
    }
    picker.filter(std::move(document), picker.ComboBox1Text, source);
}

void Tfrm_main::ListView1DblClick() {
    if (picker.busy) return;
    const std::optional<IngredientRecord> chosen = picker.selectedRecord();
    if (!chosen) return;
    const IngredientRecord& rec = *chosen;
    const MixStep step(*this);
    const int r = StringGrid1.rowCount() - 1;
    StringGrid1.setCell(ColDescription, r, rec[IngredientRecord::Beschreibung]);
    StringGrid1.setCell(ColGroup, r, rec[IngredientRecord::Gruppe]);
    StringGrid1.setCell(ColSupplier, r, rec[IngredientRecord::Lieferant]);
    StringGrid1.setCell(ColPrice, r, rec[IngredientRecord::Preis]);
    for (const NutrientInfo& n : kNutrientTable)
        StringGrid1.setCell(n.gridColumn, r, rec[n.recordField]);
    StringGrid1.setCell(ColBulk, r, rec[IngredientRecord::Schuettgewicht]);
    // The repaint's trailing-row rule appends the next empty row.
    StringGrid1DrawCell();
}

void Tfrm_main::Button5Click() { ListView1DblClick(); }

void Tfrm_main::ListView1ColumnClick(int column) {
    if (picker.busy || listOrder == nullptr) return;
    listOrder->columnClick(column);
    picker.sort(*listOrder);
}

int Tfrm_main::ListView1Compare(std::size_t a, std::size_t b) const {
    return listOrder != nullptr ? picker.compare(*listOrder, a, b) : 0;
}

Rgb Tfrm_main::ListView1CustomDrawItem(std::size_t position) { return listRowColour(position); }

void Tfrm_main::Button1Click() {
    if (picker.busy || frm_db == nullptr) return;
    frm_db->Caption = tx("Datenbank: ") + fileNamePart(settings_.databaseFile());
    ui_.showModal(*frm_db);
}

}  // namespace tz
