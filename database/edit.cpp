/*
 * Drives the database editor window: it moves ingredient records and group lines between files,
 * the record list and the input area, and shows dialogs through Ui. A database file is read
 * completely into a separate DatabaseContents and taken over only when that read succeeded, so a
 * failed load or import leaves the list as it was. Changes to groups or records raise
 * link.lstchange, which FormClose() reads to offer a save; FormShow() and Button4Click() lower it
 * once the list matches a file. FormCreate() has to run before the first FormShow(), as it fills
 * the group choices and the dialog folder and resolves the current database. Focus and scroll
 * wishes are only noted here for the view to collect.
 */
#include "database/edit.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <utility>

#include "database/database_csv.h"
#include "database/database_file.h"
#include "database/group_merge.h"
#include "platform/csv.h"
#include "platform/files.h"
#include "platform/numbers.h"

namespace tz {

namespace {

// A catalogue text with the file name in place of its "%1".
std::string withFileName(const char* text, const std::string& name) {
    std::string result = text;
    // Only the first marker is replaced, and a text without one comes back unchanged. The result
    // is not searched again, so a file name that itself contains "%1" stays intact.
    const std::size_t at = result.find("%1");
    if (at != std::string::npos) result.replace(at, 2, name);
    return result;
}

// Written into a new database file as they are, so they stay the same in every language.
const std::array<const char*, 14> kDefaultGroups{"Binder",
                                                 "Birdfoods",
                                                 "Fischmehle",
                                                 "pflanzliche Mehle",
                                                 "Extrakte",
                                                 "Füllstoffe",
                                                 "Milcheiweißprodukte",
                                                 "Tiermehle",
                                                 "Aromen",
                                                 "Sweetner",
                                                 "Gewürze",
                                                 "Eier",
                                                 "Konservierer",
                                                 "Attraktoren"};

// The inputs in tab order; Enter in one moves to the next.
const std::array<const char*, 11> kInputTabOrder{
    "ComboBox1", "edt_beschreibung", "edt_lieferant", "edt_preis", "edt_einsetzbar", "edt_protein",
    "edt_fett",  "edt_khd",          "edt_schuett",   "edt_h2o",   "btn_neu"};

// Ends the progress display however the work ends.
class ProgressEnd {
public:
    explicit ProgressEnd(Ui& ui) : ui_(ui) {}
    // Runs during exception unwinding too, so the progress display is closed before a handler
    // further out shows its message.
    ~ProgressEnd() { ui_.progressDone(); }
    ProgressEnd(const ProgressEnd&) = delete;
    ProgressEnd& operator=(const ProgressEnd&) = delete;

private:
    Ui& ui_;
};

// Reads a database file with the progress shown, and the progress always ended.
class ProgressLoad {
public:
    explicit ProgressLoad(Ui& ui) : ui_(ui) {}
    // The callers use a temporary, as in ProgressLoad(ui_)(path), which dies at the end of that
    // statement or while an exception leaves it. The display is therefore gone before the caller
    // reports an error or shows what was loaded.
    ~ProgressLoad() { ui_.progressDone(); }
    ProgressLoad(const ProgressLoad&) = delete;
    ProgressLoad& operator=(const ProgressLoad&) = delete;

    DatabaseContents operator()(const std::string& path) {
        // The callback holds path by reference and this by pointer, so it must not be kept beyond
        // the load.
        return LoadDatabaseFile(path, [this, &path](int percent) {
            ui_.progress(withFileName(tx("Datenbank %1 wird geladen ..."), fileNamePart(path)),
                         percent);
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
        // A line break separates lines, and a last line that is empty gets one of its own. {"a",
        // "b"} becomes "a\nb", while {"a", ""} becomes "a\n\n", which memoLines() turns back into
        // the same two lines; with a single break the empty line would be lost.
        if (i + 1 < lines.size() || lines[i].empty()) text += '\n';
    }
    return text;
}

std::vector<std::string> memoLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string::size_type start = 0;
    // A break at the very end closes the last line and does not open another: "a\n" gives one
    // line, "a\n\n" gives "a" and an empty one. An empty text gives no lines at all.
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

IngredientRecord RecordInputs::record() const {
    IngredientRecord record;
    // The texts are taken exactly as typed, with no number parsing; btn_uebernehmenClick() checks
    // beforehand only whether a database file can hold them.
    for (int field = 0; field < IngredientRecord::kFieldCount; ++field)
        record[field] = (*this)[field].text;
    return record;
}

void RecordInputs::show(const IngredientRecord& record) {
    for (int field = 0; field < IngredientRecord::kFieldCount; ++field)
        (*this)[field].text = record[field];
}

void RecordInputs::clear() {
    // Relies on the field order: everything up to Lieferant is text, everything after it a number.
    // A new text field placed behind Lieferant would start out as "0". The id is emptied as well,
    // so a caller that needs one must set it afterwards.
    for (int field = 0; field < IngredientRecord::kFieldCount; ++field)
        (*this)[field].text = field <= IngredientRecord::Lieferant ? "" : "0";
}

Tfrm_db::Tfrm_db(Ui& ui, Settings& settings, Locale locale, Clock today)
    : Window("frm_db"),
      collationLocale(collationLocaleFromEnvironment()),
      maxRecords(kMaxDatabaseRecords),
      ui_(ui),
      settings_(settings),
      locale_(std::move(locale)),
      today_(std::move(today)) {
    // Goes straight to the list instead of through setGroups(), so the change flag is not raised.
    // The drop-down choices stay empty until FormCreate() copies these groups.
    list_.setGroups({kDefaultGroups.begin(), kDefaultGroups.end()});
}

std::string Tfrm_db::todayText() const { return formatShortDate(today_(), locale_); }

FileDialogRequest Tfrm_db::dialogRequest() const {
    return FileDialogRequest{tx(kDatabaseFilter), "tdd", dialogFolder_, ""};
}

void Tfrm_db::FormCreate() {
    std::error_code error;
    // The error_code overload does not throw when the working folder cannot be determined; the
    // dialog folder is then empty.
    dialogFolder_ = std::filesystem::current_path(error).string();
    lbl_datum_ = tx("Datum: ") + todayText();
    list_.setIdmax(0);
    ComboBox1Items_ = list_.database().groups;
    link.lstchange = false;
    link.opened.clear();
    settings_.resolveCurrentDatabase();
}

void Tfrm_db::FormShow() {
    if (!fileExists(editorFile())) {
        // The opened file has vanished, so the editor lets go of it. With link.opened empty,
        // editorFile() returns the current database, which is resolved anew first.
        link.opened.clear();
        settings_.resolveCurrentDatabase();
    }
    const std::string dbfiles = editorFile();
    if (!fileExists(dbfiles)) {
        ui_.message(std::string(tx(kLoadError)) + "\r\n" +
                        tx("Bitte wählen sie eine entsprechende Datenbankdatei..."),
                    MsgType::Error, MsgButtons::Ok);
        // Button5Click() does its own loading and leaves the change flag raised, so this path must
        // return before the flag is lowered below.
        Button5Click();
        return;
    }
    DatabaseContents loaded;
    // Taken before the read: a change made while it reads counts as a change.
    KnownFile file = KnownFile::of(dbfiles);
    try {
        loaded = ProgressLoad(ui_)(dbfiles);
    } catch (const DatabaseLoadError& error) {
        reportError(ui_, error);
        return;
    }
    // Raises link.lstchange on the way, through setGroups() and Memo1Change(). The flag can
    // therefore only be lowered after this call, or a freshly loaded file would count as changed.
    showLoaded(std::move(loaded));
    loadedFile_ = std::move(file);
    link.lstchange = false;
}

void Tfrm_db::showLoaded(DatabaseContents&& loaded) {
    lbl_datum_ = tx("Datum: ") + loaded.datum;
    list_.setDate(loaded.datum);
    // The file stores the counter as text, and the list needs it as a number to hand out new ids.
    list_.setIdmax(parseInt(loaded.idmax));
    setGroups(std::move(loaded.groups));
    list_.replaceRecords(std::move(loaded.records));
}

void Tfrm_db::Button5Click() {
    const std::optional<std::string> path = ui_.openFileDialog(dialogRequest());
    if (!path) return;
    DatabaseContents loaded;
    KnownFile file = KnownFile::of(*path);
    // WrongRootError derives from DatabaseLoadError, so its handler has to come first; in the
    // other order the general one would catch both. Neither handler touches the list or
    // loadedFile_.
    try {
        loaded = ProgressLoad(ui_)(*path);
    } catch (const WrongRootError& error) {
        // A parsed file names the editor's file even when its root is wrong.
        Caption = tx("Datenbank: ") + fileNamePart(*path);
        link.opened = *path;
        reportError(ui_, error);
        return;
    } catch (const DatabaseLoadError& error) {
        reportError(ui_, error);
        return;
    }
    Caption = tx("Datenbank: ") + fileNamePart(*path);
    link.opened = *path;
    showLoaded(std::move(loaded));
    loadedFile_ = std::move(file);
    btn_uebernehmenEnabled_ = true;
    // A loaded file counts as a change of the default database.
    link.lstchange = true;
    ui_.message(withFileName(tx("Datei %1 wurde erfolgreich geladen!"), fileNamePart(*path)),
                MsgType::Information, MsgButtons::Ok);
}

void Tfrm_db::Button4Click() {
    if (list_.rowCount() == 0) {
        ui_.message(std::string(tx("Speicherfehler: Die Datenliste ist leer.")) + "\r\n" +
                        tx("Kein speichern möglich!"),
                    MsgType::Error, MsgButtons::Ok);
        return;
    }
    // A file another program changed since it was loaded or saved here is not replaced unasked.
    const std::optional<std::string> path = chooseSavePath(ui_, dialogRequest(), loadedFile_);
    if (!path) return;
    const std::string name = fileNamePart(*path);
    // Stays false without a question when the chosen file already is the one in the settings. The
    // answer is collected before the save but applied only after it.
    bool makeDefault = false;
    if (!sameFilePath(settings_.databasePath(), *path)) {
        makeDefault =
            ui_.message(
                withFileName(tx("Soll die Datei %1 als Standartdatenbank benutzt werden?"), name) +
                    "\r\n" + tx("Bitte im Anschluß den Zorezorire neu starten..."),
                MsgType::Information, MsgButtons::YesNo) == MsgResult::Yes;
    }
    // May throw FileWriteError, which is not caught here. Everything below is then skipped: the
    // change flag stays raised, the file stamp stays old and the default database is not switched.
    // FormClose() catches the exception itself because the window has to close regardless.
    SaveDatabaseFile(list_.storeInListOrder(), *path, todayText());
    // The editor stays on the file it loaded; a copy saved elsewhere does not replace its stamp.
    if (loadedFile_.path.empty() || sameFilePath(*path, loadedFile_.path))
        loadedFile_ = KnownFile::of(*path);
    // Also lowered when the list went to a different file than the one loaded, since its contents
    // are now stored somewhere.
    link.lstchange = false;
    // Only a file that was written may become the default database.
    if (makeDefault) {
        settings_.setDatabaseFile(*path);
        settings_.setReloadRequested(true);
    }
    ui_.message(withFileName(tx("Datei %1 wurde erfolgreich gespeichert!"), name),
                MsgType::Information, MsgButtons::Ok);
}

void Tfrm_db::Button6Click() {
    const std::optional<std::string> path = ui_.openFileDialog(dialogRequest());
    if (!path) return;
    DatabaseContents imported;
    try {
        imported = ProgressLoad(ui_)(*path);
    } catch (const DatabaseLoadError& error) {
        reportError(ui_, error);
        return;
    }
    lbl_datum_ = tx("Datum: ") + imported.datum;
    list_.setDate(imported.datum);
    // A copy to merge into. It goes back through setGroups() only when the merge returns more than
    // zero, so that the list and the drop-down choices change together.
    std::vector<std::string> lines = list_.database().groups;
    if (mergeGroupLines(lines, imported.groups, collationLocale) > 0) setGroups(std::move(lines));
    // The file's own idmax is ignored, as the records get ids from this list's counter.
    // link.opened and loadedFile_ stay as they are too: an import adds to the edited database and
    // does not switch to another one.
    list_.appendWithNewIds(std::move(imported.records));
    btn_uebernehmenEnabled_ = true;
    link.lstchange = true;
    ui_.message(withFileName(tx("Datei %1 wurde erfolgreich importiert!"), fileNamePart(*path)),
                MsgType::Information, MsgButtons::Ok);
}

namespace {
FileDialogRequest csvRequest(const std::string& folder) {
    return {tx("CSV-Datei (*.csv)|*.csv"), "csv", folder, ""};
}
}  // namespace

void Tfrm_db::ExportCSV1Click() {
    const std::optional<std::string> path = ui_.saveFileDialog(csvRequest(dialogFolder_));
    if (!path) return;
    std::vector<IngredientRecord> records;
    records.reserve(static_cast<std::size_t>(list_.rowCount()));
    // Rows are copied in their current order, so the CSV follows the last sort. An export is not a
    // save and leaves the change flag alone.
    for (int i = 0; i < list_.rowCount(); ++i) records.push_back(list_.row(i));
    writeFileAtomic(*path, databaseToCsv(records, locale_));
    ui_.message(withFileName(tx("Datei %1 wurde erfolgreich exportiert!"), fileNamePart(*path)),
                MsgType::Information, MsgButtons::Ok);
}

void Tfrm_db::ImportCSV1Click() {
    const std::optional<std::string> path = ui_.openFileDialog(csvRequest(dialogFolder_));
    if (!path) return;
    std::vector<IngredientRecord> imported;
    const auto rows = static_cast<std::size_t>(list_.rowCount());
    try {
        const std::string bytes = readCsvFile(*path);
        // Created inside the try block so that the display ends before the handler below opens its
        // message.
        const ProgressEnd end(ui_);
        const std::string shown =
            withFileName(tx("Datei %1 wird importiert ..."), fileNamePart(*path));
        // The third argument is the number of rows still free: with maxRecords at 1,000,000 and
        // 999,990 rows present, 10 may come in. The comparison guards the unsigned subtraction,
        // which would wrap to a huge allowance if the list already held more than maxRecords.
        imported = databaseFromCsv(bytes, locale_, rows < maxRecords ? maxRecords - rows : 0,
                                   [&](int percent) { ui_.progress(shown, percent); });
    } catch (const FileReadError& error) {
        ui_.message(
            std::string(tx("Import abgebrochen, nichts wurde übernommen.")) + "\r\n" + error.what(),
            MsgType::Error, MsgButtons::Ok);
        return;
    }
    // Groups the list lacks are added as "Import" adds them.
    std::vector<std::string> names;
    // Must happen before the records are moved into the list further down, which may leave their
    // texts empty.
    for (const IngredientRecord& record : imported)
        names.push_back(record[IngredientRecord::Gruppe]);
    // unique() drops only neighbouring duplicates, hence the sort. "Eier", "", "Eier" becomes "",
    // "Eier", and the erase below takes out the empty name so that records without a group add no
    // blank line.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    std::erase(names, std::string());
    std::vector<std::string> lines = list_.database().groups;
    if (mergeGroupLines(lines, names, collationLocale) > 0) setGroups(std::move(lines));
    list_.appendWithNewIds(std::move(imported));
    btn_uebernehmenEnabled_ = true;
    link.lstchange = true;
    ui_.message(withFileName(tx("Datei %1 wurde erfolgreich importiert!"), fileNamePart(*path)),
                MsgType::Information, MsgButtons::Ok);
}

void Tfrm_db::Button7Click() { ui_.closeWindow(*this); }

void Tfrm_db::FormClose() {
    // Without changes link.opened is kept, so the next FormShow() reads the same file again if it
    // still exists.
    if (!link.lstchange) return;
    if (ui_.message(std::string(tx("Sie haben Änderungen der Standartdatenbank vorgenommen.")) +
                        "\r\n" + tx("Möchten Sie diese Änderungen speichern?"),
                    MsgType::Warning, MsgButtons::YesNo) == MsgResult::Yes) {
        // The window closes whatever the save does; its failure is still reported.
        try {
            Button4Click();
        } catch (const std::exception& error) {
            reportError(ui_, error);
        }
    }
    // Reached after either answer, and also when the save failed or its dialog was cancelled.
    // Clearing link.opened sends the editor back to the current database the next time it is
    // shown.
    settings_.setReloadRequested(true);
    link.opened.clear();
    settings_.resolveCurrentDatabase();
}

// Shares the path of a typed change, so the list, the drop-down choices and the change flag stay
// in step. A caller for which this is no change has to lower the flag afterwards.
void Tfrm_db::setGroups(std::vector<std::string> lines) { Memo1Change(lines); }

void Tfrm_db::btn_neuClick() {
    btn_uebernehmenEnabled_ = true;
    // Without this the next "Übernehmen" would overwrite the selected row instead of adding one.
    ListView1Deselect();
    inputs_.clear();
    // Comes after clear(), which empties the id along with the other inputs.
    edt_id().text = std::to_string(list_.newId());
}

void Tfrm_db::btn_uebernehmenClick() {
    // Checks all inputs before anything is applied and stops at the first fault.
    // SaveDatabaseFile() refuses such texts as well, but there the whole save would fail, long
    // after the typing.
    for (int field = 0; field < IngredientRecord::kFieldCount; ++field) {
        const std::optional<std::string> fault = databaseTextFault(inputs_[field].text);
        if (!fault) continue;
        ui_.message(
            withFileName(tx("Das Feld \"%1\""),
                         tx(IngredientRecord::kInputLabels[static_cast<std::size_t>(field)])) +
                " " + *fault + "\r\n" + tx("Die Eingabe wurde nicht übernommen."),
            MsgType::Error, MsgButtons::Ok);
        // The tab order leaves out the id, so it lies one behind the field order: Lieferant is
        // field 3 and "edt_lieferant" is entry 2. A fault in the id itself, field 0, moves no
        // focus.
        if (field > 0) setFocus(kInputTabOrder[static_cast<std::size_t>(field - 1)]);
        return;
    }
    const int added = list_.apply(inputs_.record());
    // A result of zero or more is the index of a newly added row; a negative one means that no row
    // was added. Selecting the new row makes a second "Übernehmen" edit it rather than add it
    // again.
    if (added >= 0) {
        scrollRequest_ = added;
        ListView1SelectItem(added);
    }
    setFocus("ListView1");
    link.lstchange = true;
}

void Tfrm_db::btn_delClick() { Lschen1Click(); }

void Tfrm_db::Lschen1Click() {
    if (list_.selected() < 0) return;
    if (ui_.message(tx("Wollen Sie die Zeile wirklich löschen?"), MsgType::Warning,
                    MsgButtons::YesNo) != MsgResult::Yes)
        return;
    list_.removeSelected();
    setFocus("ListView1");
    // The list may have a selection again after the removal; the input area then has to show that
    // row, not the deleted one.
    if (list_.selected() >= 0) ListView1SelectItem(list_.selected());
    link.lstchange = true;
    // Has to follow setFocus(): if "Löschen" had the focus, moving it to the list runs
    // btn_delExit(), which disables the button. Enabling it again lets the user delete several
    // rows in succession.
    btn_delEnabled_ = true;
}

void Tfrm_db::Alleslschen1Click() {
    if (ui_.message(tx("Wollen Sie die komplette Datenliste löschen?"), MsgType::Warning,
                    MsgButtons::YesNo) != MsgResult::Yes)
        return;
    list_.clear();
    inputs_.clear();
    link.lstchange = true;
    // No row is left to overwrite or delete. "Übernehmen" comes back with "Neu", a load, an import
    // or a click into the list.
    btn_uebernehmenEnabled_ = false;
    btn_delEnabled_ = false;
}

void Tfrm_db::ListView1KeyDown(int key) {
    if (key == kVkDelete) Lschen1Click();
}

void Tfrm_db::ListView1SelectItem(int row) {
    // If the list does not take the selection, the inputs keep what was typed.
    if (!list_.select(row)) return;
    inputs_.show(list_.row(row));
    ListView1Changing();
}

void Tfrm_db::ListView1Deselect() {
    list_.deselect();
    ListView1Changing();
}

void Tfrm_db::ListView1Click() {
    btn_delEnabled_ = true;
    btn_uebernehmenEnabled_ = true;
}

// The record count is the list's own rule, read whenever it is shown.
void Tfrm_db::ListView1Changing() {}

void Tfrm_db::ListView1ColumnClick(int column) {
    // Does not raise the change flag, though the next save writes the rows in the sorted order.
    // Until the program has wired listOrder, a click does nothing.
    if (listOrder != nullptr) list_.sort(*listOrder, column);
}

int Tfrm_db::ListView1Compare(const IngredientRecord& a, const IngredientRecord& b) const {
    // Without a shared sort state all rows count as equal.
    return listOrder != nullptr ? listOrder->compare(a, b) : 0;
}

Rgb Tfrm_db::ListView1CustomDrawItem(int row) const {
    return listRowColour(static_cast<std::size_t>(row));
}

void Tfrm_db::Memo1Change(const std::vector<std::string>& lines) {
    // The list and the drop-down each keep their own copy, so both have to be set here.
    list_.setGroups(lines);
    ComboBox1Items_ = lines;
    link.lstchange = true;
}

void Tfrm_db::Memo1Click() { btn_delEnabled_ = false; }

void Tfrm_db::btn_delEnter() {
    btn_delFocused_ = true;
    btn_delEnabled_ = true;
}

void Tfrm_db::btn_delExit() {
    btn_delFocused_ = false;
    btn_delEnabled_ = false;
}

void Tfrm_db::ComboBox1Click() { btn_delEnabled_ = false; }
void Tfrm_db::edt_beschreibungClick() { btn_delEnabled_ = false; }
void Tfrm_db::edt_lieferantClick() { btn_delEnabled_ = false; }
void Tfrm_db::edt_preisClick() { btn_delEnabled_ = false; }
void Tfrm_db::edt_einsetzbarClick() { btn_delEnabled_ = false; }
void Tfrm_db::edt_proteinClick() { btn_delEnabled_ = false; }
void Tfrm_db::edt_fettClick() { btn_delEnabled_ = false; }
void Tfrm_db::edt_schuettClick() { btn_delEnabled_ = false; }
// Like every other input, so that a click into any of them means editing.
void Tfrm_db::edt_h2oClick() { btn_delEnabled_ = false; }

void Tfrm_db::moveOn(const std::string& sender, char& key) {
    if (key != '\r') return;
    // Enter is consumed even if the sender is not in the tab order, so it never reaches the
    // control.
    key = 0;
    // Since sender is a std::string, the search compares characters, not pointers. From "edt_fett"
    // it leads to "edt_khd" and from "edt_h2o" to "btn_neu"; the last entry has no successor and
    // requests nothing.
    const auto it = std::find(kInputTabOrder.begin(), kInputTabOrder.end(), sender);
    if (it != kInputTabOrder.end() && it + 1 != kInputTabOrder.end()) setFocus(*(it + 1));
}

void Tfrm_db::ComboBox1KeyPress(char& key) { moveOn("ComboBox1", key); }
void Tfrm_db::edt_beschreibungKeyPress(char& key) { moveOn("edt_beschreibung", key); }
void Tfrm_db::edt_lieferantKeyPress(char& key) { moveOn("edt_lieferant", key); }
void Tfrm_db::edt_preisKeyPress(char& key) { moveOn("edt_preis", key); }
void Tfrm_db::edt_einsetzbarKeyPress(char& key) { moveOn("edt_einsetzbar", key); }
void Tfrm_db::edt_proteinKeyPress(char& key) { moveOn("edt_protein", key); }
// Two inputs share this handler, so the sender decides where Enter leads; a fixed name would send
// "edt_khd" back to itself.
void Tfrm_db::edt_fettKeyPress(char& key, const std::string& sender) { moveOn(sender, key); }
void Tfrm_db::edt_schuettKeyPress(char& key) { moveOn("edt_schuett", key); }
void Tfrm_db::edt_h2oKeyPress(char& key) { moveOn("edt_h2o", key); }

void Tfrm_db::setFocus(const std::string& control) {
    // Leaving comes before entering, as with real focus events. Asking for "btn_del" while it
    // already has the focus triggers neither, and moves between other controls do not touch its
    // state.
    if (btn_delFocused_ && control != "btn_del") btn_delExit();
    if (!btn_delFocused_ && control == "btn_del") btn_delEnter();
    // Holds one wish only: a later call replaces an earlier one the view has not taken yet.
    focusRequest_ = control;
}

}  // namespace tz
