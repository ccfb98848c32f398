#include "app/picker_link.h"

#include <exception>
#include <utility>

#include "database/database_file.h"
#include "database/edit.h"
#include "database/list_order.h"
#include "platform/files.h"
#include "platform/text.h"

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

std::string loadedText(const std::string& path) {
    return txFill(tx("Datenbankdatei \"%1\" erfolgreich geladen !"), {fileNamePart(path)});
}

}  // namespace

PickerLink::PickerLink(Window& window, Picker& picker, std::array<std::string, 3>& statusBar,
                       SlidePanels& panels, RecipeEditing& editing, Settings& settings, Ui& ui)
    : window_(window),
      picker_(picker),
      statusBar_(statusBar),
      panels_(panels),
      editing_(editing),
      settings_(settings),
      ui_(ui) {}

bool PickerLink::lstchange() const {
    return editorLink != nullptr ? editorLink->lstchange : lstchange_;
}

void PickerLink::setLstchange(bool value) {
    if (editorLink != nullptr) editorLink->lstchange = value;
    lstchange_ = value;
}

void PickerLink::fill(PickerDocument&& document, std::optional<PickerSource> source) {
    statusBar_[0] = txFill(tx("Datensätze: %1"), {std::to_string(document.ingredients.size())});
    picker_.fill(std::move(document), std::move(source));
}

void PickerLink::loadAtStart() {
    picker_.fill(PickerDocument{});
    const std::string dbfiles = settings_.resolveCurrentDatabase();
    if (!fileExists(dbfiles)) return;
    const std::optional<PickerSource> source = pickerSourceOf(dbfiles);
    PickerDocument document;
    try {
        document = LoadPickerDocument(dbfiles);
    } catch (const std::exception&) {
        // Whatever stops the read (running out of memory included) leaves the
        // program running without a database, and is a load error to the user.
        reportError(ui_, DatabaseLoadError());
        return;
    }
    fill(std::move(document), source);
    picker_.ComboBox1Text = tx(kAllGroups);
    statusBar_[1] = loadedText(dbfiles);
}

void PickerLink::open() {
    panels_.setScaleSlide(true, kScaleOpenValue);
    // A second press while the list loads only slides.
    if (picker_.busy || !fileExists(settings_.currentDatabase())) return;
    if (settings_.reloadRequested()) {
        settings_.resolveCurrentDatabase();
        setLstchange(true);
    }
    // A copy: the load lets events through, and closing the editor meanwhile resolves again.
    const std::string dbfiles = settings_.currentDatabase();
    if (settings_.tipsPanelOn()) panels_.pnl_tipsVisible = true;
    if (!lstchange()) return;
    // The load lets pending events through: the panel's timer runs meanwhile
    // and slides it on, as the window shows its sliding state from now on.
    ui_.windowChanged(window_);
    const std::optional<PickerSource> source = pickerSourceOf(dbfiles);
    PickerDocument document;
    try {
        // The list fills at once from the document; the window stays alive
        // while the file is read instead.
        BusyLoad load(picker_, ui_);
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
    fill(std::move(document), source);
    setLstchange(false);
    picker_.ComboBox1Text = tx(kAllGroups);
    // A file the editor opened itself is named, else the one just read.
    statusBar_[1] = loadedText(
        editorLink != nullptr && !editorLink->opened.empty() ? editorLink->opened : dbfiles);
}

void PickerLink::close() { panels_.setScaleSlide(false, kScaleClosedValue); }

void PickerLink::groupChanged() {
    if (picker_.busy) return;
    const std::string dbfiles = settings_.currentDatabase();
    // The list shows what the file holds now; a file unchanged since the last
    // read needs no second read.
    if (picker_.showsCurrent(dbfiles)) {
        picker_.filter(picker_.ComboBox1Text);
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
    picker_.filter(std::move(document), picker_.ComboBox1Text, source);
}

void PickerLink::takeChosen() {
    if (picker_.busy) return;
    const std::optional<IngredientRecord> chosen = picker_.selectedRecord();
    if (chosen) editing_.takeIngredient(*chosen);
}

void PickerLink::columnClick(int column) {
    if (picker_.busy || listOrder == nullptr) return;
    listOrder->columnClick(column);
    picker_.sort(*listOrder);
}

int PickerLink::compare(std::size_t a, std::size_t b) const {
    return listOrder != nullptr ? picker_.compare(*listOrder, a, b) : 0;
}

void PickerLink::editDatabase() {
    if (picker_.busy || frm_db == nullptr) return;
    frm_db->Caption = tx("Datenbank: ") + fileNamePart(settings_.databaseFile());
    ui_.showModal(*frm_db);
}

}  // namespace tz
