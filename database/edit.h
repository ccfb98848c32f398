#pragma once
// Logic of the database editor window: the record list, the input area, the
// groups list, and loading, saving and importing database files.
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "database/editor_list.h"
#include "database/ingredient.h"
#include "database/list_order.h"
#include "platform/changed_file.h"
#include "platform/controls.h"
#include "platform/locale.h"
#include "platform/settings.h"
#include "platform/text.h"
#include "platform/ui.h"

namespace tz {

struct DatabaseContents;

inline constexpr const char* kDatabaseFilter = txMark("Tandorix-Datei (*.tdd)|*.tdd");
// Virtual key code of the Delete key.
inline constexpr int kVkDelete = 0x2E;

// The groups list as the memo shows it: one line each; a last empty line keeps
// its line break so that it survives the way back.
std::string memoText(const std::vector<std::string>& lines);
std::vector<std::string> memoLines(const std::string& text);

// The input area: one edit per record field in field order (edt_id first).
struct RecordInputs {
    std::array<Edit, IngredientRecord::kFieldCount> edits{
        Edit{},    Edit{},    Edit{},    Edit{},    Edit{"0"}, Edit{"0"},
        Edit{"0"}, Edit{"0"}, Edit{"0"}, Edit{"0"}, Edit{"0"}};

    Edit& operator[](int field) { return edits[static_cast<std::size_t>(field)]; }
    const Edit& operator[](int field) const { return edits[static_cast<std::size_t>(field)]; }
    IngredientRecord record() const;
    void show(const IngredientRecord& record);
    // Empty texts up to the supplier, "0" in the seven numeric inputs.
    void clear();
};

class Tfrm_db : public Window {
public:
    Tfrm_db(Ui& ui, Settings& settings, Locale locale, Clock today);

    std::string Caption = tx("Datenbank");
    // The sort state both ingredient lists share; the program wires it.
    ListSortState* listOrder = nullptr;
    // The opened file and the change flag; the program hands them to the main window's picker.
    EditorLink link;
    // The database file the editor works on: one opened through "Laden", else the current database.
    const std::string& editorFile() const {
        return link.opened.empty() ? settings_.currentDatabase() : link.opened;
    }
    // Locale whose rules compare and sort imported group names.
    std::string collationLocale;
    // Rows a CSV import may fill the list up to: what a database file holds.
    std::size_t maxRecords;

    // ListView1's rows, the selection, groups and counter (Memo1 shows the groups).
    EditorList& list() { return list_; }
    const EditorList& list() const { return list_; }
    const IngredientDatabase& database() const { return list_.database(); }

    // ---- what the controls show ----
    std::string lbl_anzahl() const { return list_.countText(); }
    const std::string& lbl_datum() const { return lbl_datum_; }
    int selectedRow() const { return list_.selected(); }
    const std::vector<std::string>& ComboBox1Items() const {
        return ComboBox1Items_;
    }  // group choices
    bool btn_uebernehmenEnabled() const { return btn_uebernehmenEnabled_; }
    bool btn_delEnabled() const { return btn_delEnabled_; }
    // Both file dialogs open here: the working folder when the window was created.
    const std::string& dialogFolder() const { return dialogFolder_; }

    // The input of one record field in field order (edt_id first), and by name.
    Edit& input(int field) { return inputs_[field]; }
    const Edit& input(int field) const { return inputs_[field]; }
    Edit& edt_id() { return input(IngredientRecord::Id); }
    Edit& ComboBox1() { return input(IngredientRecord::Gruppe); }
    Edit& edt_beschreibung() { return input(IngredientRecord::Beschreibung); }
    Edit& edt_lieferant() { return input(IngredientRecord::Lieferant); }
    Edit& edt_preis() { return input(IngredientRecord::Preis); }
    Edit& edt_einsetzbar() { return input(IngredientRecord::Einsetzbar); }
    Edit& edt_protein() { return input(IngredientRecord::Protein); }
    Edit& edt_fett() { return input(IngredientRecord::Fett); }
    Edit& edt_khd() { return input(IngredientRecord::Kohlenhydr); }
    Edit& edt_schuett() { return input(IngredientRecord::Schuettgewicht); }
    Edit& edt_h2o() { return input(IngredientRecord::H2o); }

    // Where the keyboard focus is to go next (a control name), and a row the
    // view is to scroll into sight (-1 for none); the view takes them.
    const std::string& focusRequest() const { return focusRequest_; }
    int scrollRequest() const { return scrollRequest_; }
    std::string takeFocusRequest() { return std::exchange(focusRequest_, {}); }
    int takeScrollRequest() { return std::exchange(scrollRequest_, -1); }

    // Created once at program start: today's date, counter 0, file from the settings.
    void FormCreate();
    // Window shown: loads the editor's file (or the one in the Datenbank folder).
    void FormShow();
    // Window closed, "Beenden" included: offers to save changes; the close goes on.
    void FormClose();
    // "Speichern": writes the list to a chosen file, maybe as the default database.
    void Button4Click();
    // "Laden": replaces everything by a chosen file.
    void Button5Click();
    // "Import": appends a chosen file's records under new ids and merges its groups.
    void Button6Click();
    // Popup "Export CSV…": writes the list, in its order, to a chosen CSV file.
    void ExportCSV1Click();
    // Popup "Import CSV…": appends a chosen CSV file's records under new ids, or
    // none when any line is bad, naming that line (and column), when the file
    // holds no records, or when the list would outgrow maxRecords. The progress
    // shows while the file is read.
    void ImportCSV1Click();
    // "Beenden": closes the window.
    void Button7Click();
    // "Neu": empties the input area under the next id.
    void btn_neuClick();
    // "Übernehmen": the input area overwrites the selected row or becomes a new
    // row; an input holding what a database file cannot is named and nothing changes.
    void btn_uebernehmenClick();
    // "Löschen": deletes the selected row after asking.
    void btn_delClick();
    // Popup "Zeile löschen": deletes the selected row after asking.
    void Lschen1Click();
    // Popup "Alles löschen": empties the list and restarts the ids after asking.
    void Alleslschen1Click();
    // Key down in the list (virtual key code): Delete deletes the selected row.
    void ListView1KeyDown(int key);
    // A row becomes selected: the input area takes its texts.
    void ListView1SelectItem(int row);
    // The selection went away: the input area keeps its texts.
    void ListView1Deselect();
    // Click into the list: "Löschen" and "Übernehmen" become usable.
    void ListView1Click();
    // Rows or the selection about to change: the record count is shown anew.
    void ListView1Changing();
    // Click on a column header: sorts the list by that column.
    void ListView1ColumnClick(int column);
    // Order of two rows under the current sort column and direction.
    int ListView1Compare(const IngredientRecord& a, const IngredientRecord& b) const;
    // Row drawn: background by position, every other row grey.
    Rgb ListView1CustomDrawItem(int row) const;
    // The groups list changed (lines as typed): new group choices, change flag.
    void Memo1Change(const std::vector<std::string>& lines);
    // Click into the groups list: "Löschen" is no longer usable.
    void Memo1Click();
    // "Löschen" gets the keyboard focus: it becomes usable.
    void btn_delEnter();
    // "Löschen" loses the keyboard focus: it is no longer usable.
    void btn_delExit();
    // A group chosen from the "Gruppe" drop-down list: "Löschen" is no longer usable.
    void ComboBox1Click();
    // Click into "Beschreibung": "Löschen" is no longer usable.
    void edt_beschreibungClick();
    // Click into "Lieferant": "Löschen" is no longer usable.
    void edt_lieferantClick();
    // Click into "Preis/kg": "Löschen" is no longer usable.
    void edt_preisClick();
    // Click into "Einsetzbar%": "Löschen" is no longer usable.
    void edt_einsetzbarClick();
    // Click into "Protein%": "Löschen" is no longer usable.
    void edt_proteinClick();
    // Click into "Fett%" or "Kohlenhydr%": "Löschen" is no longer usable.
    void edt_fettClick();
    // Click into "Schüttgew.": "Löschen" is no longer usable.
    void edt_schuettClick();
    // Click into "H2O-Löslich%": "Löschen" is no longer usable.
    void edt_h2oClick();
    // Keys typed into the inputs: Enter ('\r') is consumed (key becomes 0) and
    // moves the focus to the next input in tab order; other keys pass.
    // A key in the "Gruppe" drop-down list: Enter goes on to "Beschreibung".
    void ComboBox1KeyPress(char& key);
    // A key in "Beschreibung": Enter goes on to "Lieferant".
    void edt_beschreibungKeyPress(char& key);
    // A key in "Lieferant": Enter goes on to "Preis/kg".
    void edt_lieferantKeyPress(char& key);
    // A key in "Preis/kg": Enter goes on to "Einsetzbar%".
    void edt_preisKeyPress(char& key);
    // A key in "Einsetzbar%": Enter goes on to "Protein%".
    void edt_einsetzbarKeyPress(char& key);
    // A key in "Protein%": Enter goes on to "Fett%".
    void edt_proteinKeyPress(char& key);
    // A key in "Fett%" (sender "edt_fett": Enter goes on to "Kohlenhydr%") or in
    // "Kohlenhydr%" (sender "edt_khd": Enter goes on to "Schüttgew.").
    void edt_fettKeyPress(char& key, const std::string& sender = "edt_fett");
    // A key in "Schüttgew.": Enter goes on to "H2O-Löslich%".
    void edt_schuettKeyPress(char& key);
    // A key in "H2O-Löslich%": Enter goes on to "Neu".
    void edt_h2oKeyPress(char& key);

    // Moves the keyboard focus as the logic wants it, with the focus events
    // "Löschen" would get on the way.
    void setFocus(const std::string& control);
    bool btn_delFocused() const { return btn_delFocused_; }

private:
    std::string todayText() const;
    FileDialogRequest dialogRequest() const;
    // Date label, counter, groups and records of a file just read.
    void showLoaded(DatabaseContents&& loaded);
    void setGroups(std::vector<std::string> lines);
    void moveOn(const std::string& sender, char& key);

    Ui& ui_;
    Settings& settings_;
    Locale locale_;
    Clock today_;
    EditorList list_;
    RecordInputs inputs_;
    std::vector<std::string> ComboBox1Items_;
    std::string lbl_datum_;
    bool btn_uebernehmenEnabled_ = false;
    bool btn_delEnabled_ = false;
    bool btn_delFocused_ = false;
    std::string focusRequest_;
    int scrollRequest_ = -1;
    std::string dialogFolder_;
    // The file last loaded or saved, to notice another program's save before "Speichern".
    KnownFile loadedFile_;
};

}  // namespace tz
