#include "database/edit.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <numeric>
#include <utility>

#include "database/database_csv.h"
#include "database/database_file.h"
#include "database/group_merge.h"
#include "platform/csv.h"
#include "platform/files.h"
#include "platform/numbers.h"

namespace tz {

namespace {

const std::array<const char*, 14> kDefaultGroups{
    "Binder", "Birdfoods", "Fischmehle", "pflanzliche Mehle", "Extrakte", "Füllstoffe",
    "Milcheiweißprodukte", "Tiermehle", "Aromen", "Sweetner", "Gewürze", "Eier",
    "Konservierer", "Attraktoren"};

// The inputs in tab order; Enter in one moves to the next.
const std::array<const char*, 11> kInputTabOrder{
    "ComboBox1", "edt_beschreibung", "edt_lieferant", "edt_preis", "edt_einsetzbar",
    "edt_protein", "edt_fett", "edt_khd", "edt_schuett", "edt_h2o", "btn_neu"};

// The counter wraps at the end of its range instead of overflowing.
std::int32_t nextId(std::int32_t id) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(id) + 1u);
}

// Reads a database file with the progress shown, and the progress always ended.
class ProgressLoad {
public:
    explicit ProgressLoad(Ui& ui) : ui_(ui) {}
    ~ProgressLoad() { ui_.progressDone(); }
    ProgressLoad(const ProgressLoad&) = delete;
    ProgressLoad& operator=(const ProgressLoad&) = delete;

    DatabaseContents operator()(const std::string& path) {
        return LoadDatabaseFile(path, [this, &path](int percent) {
            ui_.progress("Datenbank " + fileNamePart(path) + " wird geladen ...", percent);
        });
    }

private:
    Ui& ui_;
};

}  // namespace

std::string memoText(const std::vector<std::string>& lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        text += lines[i];
        if (i + 1 < lines.size() || lines[i].empty()) text += '\n';
    }
    return text;
}

std::vector<std::string> memoLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string::size_type start = 0;
    while (start < text.size()) {
        const auto end = text.find('\n', start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

Tfrm_db::Tfrm_db(Ui& ui, IniFile& settings, std::string programFolder, Locale locale, Clock today)
    : Window("frm_db"),
      collationLocale(collationLocaleFromEnvironment()),
      ui_(ui),
      settings_(settings),
      programFolder_(std::move(programFolder)),
      locale_(std::move(locale)),
      today_(std::move(today)) {
    database.groups.assign(kDefaultGroups.begin(), kDefaultGroups.end());
}

std::string Tfrm_db::todayText() const { return formatShortDate(today_(), locale_); }

Edit& Tfrm_db::input(int field) {
    Edit* inputs[IngredientRecord::kFieldCount] = {
        &edt_id,    &ComboBox1,      &edt_beschreibung, &edt_lieferant, &edt_preis, &edt_einsetzbar,
        &edt_protein, &edt_fett, &edt_khd, &edt_schuett, &edt_h2o};
    return *inputs[field];
}

FileDialogRequest Tfrm_db::dialogRequest() const {
    return FileDialogRequest{kDatabaseFilter, "tdd", dialogFolder, ""};
}

void Tfrm_db::FormCreate() {
    std::error_code error;
    dialogFolder = std::filesystem::current_path(error).string();
    lbl_datum = "Datum: " + todayText();
    database.idmax = 0;
    ComboBox1Items = database.groups;
    lstchange = false;
    dbfiles = resolvePath(programFolder_, settings_.readString("datenbank", "datei", ""));
    refreshCount();
}

void Tfrm_db::FormShow() {
    if (!fileExists(dbfiles)) {
        dbfiles = programFolder_ + "Datenbank/" +
                  fileNamePart(settings_.readString("datenbank", "datei", ""));
    }
    if (!fileExists(dbfiles)) {
        ui_.message(std::string(kLoadError) +
                        "\r\nBitte wählen sie eine entsprechende Datenbankdatei...",
                    MsgType::Error, MsgButtons::Ok);
        Button5Click();
        return;
    }
    DatabaseContents loaded;
    try {
        loaded = ProgressLoad(ui_)(dbfiles);
    } catch (const DatabaseLoadError&) {
        ui_.message(kLoadError, MsgType::Error, MsgButtons::Ok);
        return;
    }
    lbl_datum = "Datum: " + loaded.datum;
    database.date = loaded.datum;
    database.idmax = parseInt(loaded.idmax);
    setGroups(std::move(loaded.groups));
    replaceRecords(std::move(loaded.records));
    lstchange = false;
}

void Tfrm_db::Button5Click() {
    const std::optional<std::string> path = ui_.openFileDialog(dialogRequest());
    if (!path) return;
    DatabaseContents loaded;
    try {
        loaded = ProgressLoad(ui_)(*path);
    } catch (const WrongRootError&) {
        // A parsed file names the editor's file even when its root is wrong.
        Caption = "Datenbank: " + fileNamePart(*path);
        dbfiles = *path;
        ui_.message(kLoadError, MsgType::Error, MsgButtons::Ok);
        return;
    } catch (const DatabaseLoadError&) {
        ui_.message(kLoadError, MsgType::Error, MsgButtons::Ok);
        return;
    }
    Caption = "Datenbank: " + fileNamePart(*path);
    dbfiles = *path;
    lbl_datum = "Datum: " + loaded.datum;
    database.date = loaded.datum;
    database.idmax = parseInt(loaded.idmax);
    setGroups(std::move(loaded.groups));
    replaceRecords(std::move(loaded.records));
    btn_uebernehmenEnabled = true;
    // A loaded file counts as a change of the default database.
    lstchange = true;
    ui_.message("Datei " + fileNamePart(*path) + " wurde erfolgreich geladen!",
                MsgType::Information, MsgButtons::Ok);
}

void Tfrm_db::Button4Click() {
    if (database.records.empty()) {
        ui_.message("Speicherfehler: Die Datenliste ist leer.\r\nKein speichern möglich!",
                    MsgType::Error, MsgButtons::Ok);
        return;
    }
    const std::optional<std::string> path = ui_.saveFileDialog(dialogRequest());
    if (!path) return;
    const std::string name = fileNamePart(*path);
    const std::string datei = settings_.readString("datenbank", "datei", "");
    bool makeDefault = false;
    if (resolvePath(programFolder_, datei) != *path) {
        makeDefault = ui_.message("Soll die Datei " + name +
                                      " als Standartdatenbank benutzt werden?\r\n"
                                      "Bitte im Anschluß den Zorezorire neu starten...",
                                  MsgType::Information, MsgButtons::YesNo) == MsgResult::Yes;
    }
    storeInListOrder();
    SaveDatabaseFile(database, *path, todayText());
    lstchange = false;
    // Only a file that was written may become the default database.
    if (makeDefault) {
        settings_.writeString("datenbank", "datei", *path);
        settings_.writeString("datenbank", "reload", "1");
    }
    ui_.message("Datei " + name + " wurde erfolgreich gespeichert!", MsgType::Information,
                MsgButtons::Ok);
}

void Tfrm_db::Button6Click() {
    const std::optional<std::string> path = ui_.openFileDialog(dialogRequest());
    if (!path) return;
    DatabaseContents imported;
    try {
        imported = ProgressLoad(ui_)(*path);
    } catch (const DatabaseLoadError&) {
        ui_.message(kLoadError, MsgType::Error, MsgButtons::Ok);
        return;
    }
    lbl_datum = "Datum: " + imported.datum;
    database.date = imported.datum;
    std::vector<std::string> lines = database.groups;
    if (mergeGroupLines(lines, imported.groups, collationLocale) > 0) setGroups(std::move(lines));
    database.records.reserve(database.records.size() + imported.records.size());
    for (IngredientRecord& record : imported.records) {
        database.idmax = nextId(database.idmax);
        record[IngredientRecord::Id] = std::to_string(database.idmax);
        database.records.push_back(std::move(record));
        rows_.push_back(database.records.size() - 1);
    }
    refreshCount();
    btn_uebernehmenEnabled = true;
    lstchange = true;
    ui_.message("Datei " + fileNamePart(*path) + " wurde erfolgreich importiert!",
                MsgType::Information, MsgButtons::Ok);
}

namespace {
FileDialogRequest csvRequest(const std::string& folder) {
    return {"CSV-Datei (*.csv)|*.csv", "csv", folder, ""};
}
}  // namespace

void Tfrm_db::ExportCSV1Click() {
    const std::optional<std::string> path = ui_.saveFileDialog(csvRequest(dialogFolder));
    if (!path) return;
    std::vector<IngredientRecord> records;
    records.reserve(static_cast<std::size_t>(rowCount()));
    for (int i = 0; i < rowCount(); ++i) records.push_back(row(i));
    writeFileAtomic(*path, databaseToCsv(records));
    ui_.message("Datei " + fileNamePart(*path) + " wurde erfolgreich exportiert!", MsgType::Information,
                MsgButtons::Ok);
}

void Tfrm_db::ImportCSV1Click() {
    const std::optional<std::string> path = ui_.openFileDialog(csvRequest(dialogFolder));
    if (!path) return;
    std::vector<IngredientRecord> imported;
    try {
        imported = databaseFromCsv(readCsvFile(*path));
    } catch (const FileReadError& error) {
        ui_.message(std::string("Import abgebrochen, nichts wurde übernommen.\r\n") + error.what(),
                    MsgType::Error, MsgButtons::Ok);
        return;
    }
    // Groups the list lacks are added as "Import" adds them.
    std::vector<std::string> names;
    for (const IngredientRecord& record : imported) names.push_back(record[IngredientRecord::Gruppe]);
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    std::erase(names, std::string());
    std::vector<std::string> lines = database.groups;
    if (mergeGroupLines(lines, names, collationLocale) > 0) setGroups(std::move(lines));
    database.records.reserve(database.records.size() + imported.size());
    for (IngredientRecord& record : imported) {
        database.idmax = nextId(database.idmax);
        record[IngredientRecord::Id] = std::to_string(database.idmax);
        database.records.push_back(std::move(record));
        rows_.push_back(database.records.size() - 1);
    }
    refreshCount();
    btn_uebernehmenEnabled = true;
    lstchange = true;
    ui_.message("Datei " + fileNamePart(*path) + " wurde erfolgreich importiert!", MsgType::Information,
                MsgButtons::Ok);
}

void Tfrm_db::Button7Click() { ui_.closeWindow(*this); }

void Tfrm_db::FormClose() {
    if (!lstchange) return;
    if (ui_.message("Sie haben Änderungen der Standartdatenbank vorgenommen.\r\n"
                    "Möchten Sie diese Änderungen speichern?",
                    MsgType::Warning, MsgButtons::YesNo) == MsgResult::Yes) {
        // The window closes whatever the save does; its failure is still reported.
        try {
            Button4Click();
        } catch (const std::exception& error) {
            ui_.message(error.what(), MsgType::Error, MsgButtons::Ok);
        }
    }
    settings_.writeString("datenbank", "reload", "1");
    dbfiles = resolvePath(programFolder_, settings_.readString("datenbank", "datei", ""));
}

void Tfrm_db::clearInputs() {
    for (int field = 0; field < IngredientRecord::kFieldCount; ++field)
        input(field).text = field <= IngredientRecord::Lieferant ? "" : "0";
}

void Tfrm_db::refreshCount() {
    lbl_anzahl = "Anzahl Datensätze: " + std::to_string(rows_.size());
}

void Tfrm_db::setGroups(std::vector<std::string> lines) { Memo1Change(lines); }

void Tfrm_db::btn_neuClick() {
    btn_uebernehmenEnabled = true;
    ListView1Deselect();
    database.idmax = nextId(database.idmax);
    clearInputs();
    edt_id.text = std::to_string(database.idmax);
}

void Tfrm_db::btn_uebernehmenClick() {
    IngredientRecord record;
    for (int field = 0; field < IngredientRecord::kFieldCount; ++field) record[field] = input(field).text;
    if (selectedRow >= 0 && selectedRow < rowCount()) {
        database.records[rows_[static_cast<std::size_t>(selectedRow)]] = std::move(record);
    } else {
        database.records.push_back(std::move(record));
        rows_.push_back(database.records.size() - 1);
        const int row = rowCount() - 1;
        scrollRequest = row;
        ListView1SelectItem(row);
    }
    setFocus("ListView1");
    refreshCount();
    lstchange = true;
}

void Tfrm_db::btn_delClick() { Lschen1Click(); }

void Tfrm_db::Lschen1Click() {
    const int row = selectedRow;
    if (row < 0 || row >= rowCount()) return;
    if (ui_.message("Wollen Sie die Zeile wirklich löschen?", MsgType::Warning,
                    MsgButtons::YesNo) != MsgResult::Yes)
        return;
    removeRow(row);
    setFocus("ListView1");
    if (row < rowCount())
        ListView1SelectItem(row);
    else
        ListView1Deselect();
    refreshCount();
    lstchange = true;
    btn_delEnabled = true;
}

void Tfrm_db::Alleslschen1Click() {
    if (ui_.message("Wollen Sie die komplette Datenliste löschen?", MsgType::Warning,
                    MsgButtons::YesNo) != MsgResult::Yes)
        return;
    replaceRecords({});
    clearInputs();
    database.idmax = 0;
    refreshCount();
    lstchange = true;
    btn_uebernehmenEnabled = false;
    btn_delEnabled = false;
}

void Tfrm_db::ListView1KeyDown(int key) {
    if (key == kVkDelete) Lschen1Click();
}

void Tfrm_db::ListView1SelectItem(int row) {
    if (row < 0 || row >= rowCount()) return;
    selectedRow = row;
    const IngredientRecord& record = this->row(row);
    for (int field = 0; field < IngredientRecord::kFieldCount; ++field) input(field).text = record[field];
    ListView1Changing();
}

void Tfrm_db::ListView1Deselect() {
    selectedRow = -1;
    ListView1Changing();
}

void Tfrm_db::ListView1Click() {
    btn_delEnabled = true;
    btn_uebernehmenEnabled = true;
}

void Tfrm_db::ListView1Changing() { refreshCount(); }

void Tfrm_db::ListView1ColumnClick(int column) {
    if (listOrder == nullptr || column < 0 || column >= IngredientRecord::kFieldCount) return;
    listOrder->columnClick(column);
    const std::size_t selected =
        selectedRow >= 0 ? rows_[static_cast<std::size_t>(selectedRow)] : SIZE_MAX;
    listOrder->sortRows(rows_, database.records);
    // The selected record stays selected in its new place.
    if (selected != SIZE_MAX)
        selectedRow = static_cast<int>(std::find(rows_.begin(), rows_.end(), selected) - rows_.begin());
}

void Tfrm_db::replaceRecords(std::vector<IngredientRecord> records) {
    database.records = std::move(records);
    rows_.resize(database.records.size());
    std::iota(rows_.begin(), rows_.end(), std::size_t{0});
    selectedRow = -1;
    refreshCount();
}

void Tfrm_db::removeRow(int row) {
    const std::size_t gone = rows_[static_cast<std::size_t>(row)];
    rows_.erase(rows_.begin() + row);
    // The last record takes the freed place, so no other record moves.
    const std::size_t last = database.records.size() - 1;
    if (gone != last) {
        database.records[gone] = std::move(database.records[last]);
        *std::find(rows_.begin(), rows_.end(), last) = gone;
    }
    database.records.pop_back();
}

void Tfrm_db::storeInListOrder() {
    bool inOrder = true;
    for (std::size_t i = 0; i < rows_.size() && inOrder; ++i) inOrder = rows_[i] == i;
    if (inOrder) return;
    std::vector<IngredientRecord> ordered;
    ordered.reserve(rows_.size());
    for (std::size_t i : rows_) ordered.push_back(std::move(database.records[i]));
    database.records = std::move(ordered);
    std::iota(rows_.begin(), rows_.end(), std::size_t{0});
}

int Tfrm_db::ListView1Compare(const IngredientRecord& a, const IngredientRecord& b) const {
    return listOrder != nullptr ? listOrder->compare(a, b) : 0;
}

Rgb Tfrm_db::ListView1CustomDrawItem(int row) const {
    return listRowColour(static_cast<std::size_t>(row));
}

void Tfrm_db::Memo1Change(const std::vector<std::string>& lines) {
    database.groups = lines;
    ComboBox1Items = lines;
    lstchange = true;
}

void Tfrm_db::Memo1Click() { btn_delEnabled = false; }

void Tfrm_db::btn_delEnter() {
    btn_delFocused_ = true;
    btn_delEnabled = true;
}

void Tfrm_db::btn_delExit() {
    btn_delFocused_ = false;
    btn_delEnabled = false;
}

void Tfrm_db::ComboBox1Click() { btn_delEnabled = false; }
void Tfrm_db::edt_beschreibungClick() { btn_delEnabled = false; }
void Tfrm_db::edt_lieferantClick() { btn_delEnabled = false; }
void Tfrm_db::edt_preisClick() { btn_delEnabled = false; }
void Tfrm_db::edt_einsetzbarClick() { btn_delEnabled = false; }
void Tfrm_db::edt_proteinClick() { btn_delEnabled = false; }
void Tfrm_db::edt_fettClick() { btn_delEnabled = false; }
void Tfrm_db::edt_schuettClick() { btn_delEnabled = false; }
// Like every other input, so that a click into any of them means editing.
void Tfrm_db::edt_h2oClick() { btn_delEnabled = false; }

void Tfrm_db::moveOn(const std::string& sender, char& key) {
    if (key != '\r') return;
    key = 0;
    const auto it = std::find(kInputTabOrder.begin(), kInputTabOrder.end(), sender);
    if (it != kInputTabOrder.end() && it + 1 != kInputTabOrder.end()) setFocus(*(it + 1));
}

void Tfrm_db::ComboBox1KeyPress(char& key) { moveOn("ComboBox1", key); }
void Tfrm_db::edt_beschreibungKeyPress(char& key) { moveOn("edt_beschreibung", key); }
void Tfrm_db::edt_lieferantKeyPress(char& key) { moveOn("edt_lieferant", key); }
void Tfrm_db::edt_preisKeyPress(char& key) { moveOn("edt_preis", key); }
void Tfrm_db::edt_einsetzbarKeyPress(char& key) { moveOn("edt_einsetzbar", key); }
void Tfrm_db::edt_proteinKeyPress(char& key) { moveOn("edt_protein", key); }
void Tfrm_db::edt_fettKeyPress(char& key, const std::string& sender) { moveOn(sender, key); }
void Tfrm_db::edt_schuettKeyPress(char& key) { moveOn("edt_schuett", key); }
void Tfrm_db::edt_h2oKeyPress(char& key) { moveOn("edt_h2o", key); }

void Tfrm_db::setFocus(const std::string& control) {
    if (btn_delFocused_ && control != "btn_del") btn_delExit();
    if (!btn_delFocused_ && control == "btn_del") btn_delEnter();
    focusRequest = control;
}

}  // namespace tz
