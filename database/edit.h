#pragma once
// Logic of the database editor window: the record list, the input area, the
// groups list, and loading, saving and importing database files.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "database/ingredient.h"
#include "database/list_order.h"
#include "platform/controls.h"
#include "platform/ini.h"
#include "platform/locale.h"
#include "platform/ui.h"

namespace tz {

inline constexpr const char* kDatabaseFilter = "Tandorix-Datei (*.tdd)|*.tdd";
// Virtual key code of the Delete key.
inline constexpr int kVkDelete = 0x2E;

// The groups list as the memo shows it: one line each; a last empty line keeps
// its line break so that it survives the way back.
std::string memoText(const std::vector<std::string>& lines);
std::vector<std::string> memoLines(const std::string& text);

class Tfrm_db : public Window {
public:
    Tfrm_db(Ui& ui, IniFile& settings, std::string programFolder, Locale locale, Clock today);

    std::string Caption = "Datenbank";
    // The sort state both ingredient lists share; the program wires it.
    ListSortState* listOrder = nullptr;
    // Groups are Memo1's lines. The records are kept where they were read or
    // added; ListView1 shows them in its own order (row()), which sorting and
    // deleting change without moving records, and which saving writes.
    IngredientDatabase database;
    // The editor's change flag and file, shared with the main window's picker.
    bool& lstchange = database.lstchange;
    std::string& dbfiles = database.dbfiles;

    // ---- controls ----
    std::string lbl_anzahl = "Anzahl Datensätze: 0";
    std::string lbl_datum;
    int selectedRow = -1;  // ListView1's one selected row, -1 for none
    Edit edt_id, ComboBox1, edt_beschreibung, edt_lieferant;
    Edit edt_preis{"0"}, edt_einsetzbar{"0"}, edt_protein{"0"}, edt_fett{"0"}, edt_khd{"0"},
        edt_schuett{"0"}, edt_h2o{"0"};
    std::vector<std::string> ComboBox1Items;  // the group choices
    bool btn_uebernehmenEnabled = false;
    bool btn_delEnabled = false;
    // Where the keyboard focus is to go next (a control name); the view moves
    // it there and clears the request.
    std::string focusRequest;
    // A row the view is to scroll into sight, -1 for none; the view clears it.
    int scrollRequest = -1;
    // Both file dialogs open here: the working folder when the window was created.
    std::string dialogFolder;
    // Locale whose rules compare and sort imported group names.
    std::string collationLocale;

    // The input of one record field in field order (edt_id first).
    Edit& input(int field);

    // ListView1's rows in list order.
    int rowCount() const { return static_cast<int>(rows_.size()); }
    const IngredientRecord& row(int i) const { return database.records[rows_[static_cast<std::size_t>(i)]]; }
    // The list shows these records in this order, none selected.
    void replaceRecords(std::vector<IngredientRecord> records);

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
    // none when any line is bad, naming that line.
    void ImportCSV1Click();
    // "Beenden": closes the window.
    void Button7Click();
    // "Neu": empties the input area under the next id.
    void btn_neuClick();
    // "Übernehmen": the input area overwrites the selected row or becomes a new row.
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
    // A group chosen from the drop-down list, or a click into an input:
    // "Löschen" is no longer usable. edt_fettClick serves edt_khd too.
    void ComboBox1Click();
    void edt_beschreibungClick();
    void edt_lieferantClick();
    void edt_preisClick();
    void edt_einsetzbarClick();
    void edt_proteinClick();
    void edt_fettClick();
    void edt_schuettClick();
    void edt_h2oClick();
    // Key pressed in an input: Enter ('\r') moves the focus on and is consumed
    // (key becomes 0). edt_fettKeyPress serves edt_khd too, named by sender.
    void ComboBox1KeyPress(char& key);
    void edt_beschreibungKeyPress(char& key);
    void edt_lieferantKeyPress(char& key);
    void edt_preisKeyPress(char& key);
    void edt_einsetzbarKeyPress(char& key);
    void edt_proteinKeyPress(char& key);
    void edt_fettKeyPress(char& key, const std::string& sender = "edt_fett");
    void edt_schuettKeyPress(char& key);
    void edt_h2oKeyPress(char& key);

    // Moves the keyboard focus as the logic wants it, with the focus events
    // "Löschen" would get on the way.
    void setFocus(const std::string& control);
    bool btn_delFocused() const { return btn_delFocused_; }

private:
    std::string todayText() const;
    FileDialogRequest dialogRequest() const;
    void clearInputs();
    void refreshCount();
    void setGroups(std::vector<std::string> lines);
    void moveOn(const std::string& sender, char& key);
    void removeRow(int row);
    // Puts the records into list order, as the file is written in it.
    void storeInListOrder();

    Ui& ui_;
    IniFile& settings_;
    std::string programFolder_;
    Locale locale_;
    Clock today_;
    bool btn_delFocused_ = false;
    std::vector<std::size_t> rows_;  // list position -> index into database.records
};

}  // namespace tz
