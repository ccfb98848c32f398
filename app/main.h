#pragma once
// The main window: wires its parts (the mix and its grid, the undo history and
// recovery copy, the mix files, the picker, the sliding panels, the windows it
// opens) and forwards every handler to the part it belongs to.
#include <array>
#include <string>
#include <vector>

#include "app/main_panels.h"
#include "app/mix_changes.h"
#include "app/mix_files.h"
#include "app/mix_form.h"
#include "app/picker_link.h"
#include "app/recipe_editing.h"
#include "app/window_links.h"
#include "database/list_order.h"
#include "formulation/recipe_host.h"
#include "mix/mix_summary.h"
#include "picker/picker.h"
#include "platform/controls.h"
#include "platform/locale.h"
#include "platform/settings.h"
#include "platform/text.h"
#include "platform/ui.h"

namespace tz {

class Tfrm_main : public Window, public RecipeHost {
    // Declared first: the parts below are built on them.
    Ui& ui_;
    std::string programFolder_;
    Locale locale_;
    Settings settings_;

public:
    Tfrm_main(Ui& ui, std::string programFolder, Locale locale, Clock today);

    const Locale& locale() const override { return locale_; }
    const std::string& ProgramFolder() const { return programFolder_; }
    Settings& settings() override { return settings_; }

    // ---- the recipe as "Mix optimieren" sees it ----
    const std::vector<std::string>& ingredientGroups() const override {
        return picker.ComboBox1Items;
    }
    const IngredientTable& ingredients() const override { return picker.document().ingredients; }
    const RecipeGrid& recipe() const override { return mix.StringGrid1; }
    const std::string& eggsPerKg() const override { return mix.edt_eier.text; }
    void editRecipe(const RecipeEdit& edit) override { editing.edit(edit); }

    // ---- state shown by the view ----
    std::string Caption = "Tandorix - Zorezorire";
    MixForm mix;
    // The "Kalkulation" box and the hint slots.
    MixSummary summary;
    SlidePanels panels;
    std::array<std::string, 3> StatusBar1{tx("Datensätze:"), tx("Keine DB-Datei gefunden !"),
                                          tx("Petri Heil")};
    // The picker document with the picker's group box and list.
    Picker picker;
    bool closed = false;

    // ---- the parts ----
    MixChanges changes{mix, Caption, ui_, programFolder_};
    RecipeEditing editing;
    MixFiles mixFiles{mix, editing, changes, panels, settings_, locale_, ui_};
    PickerLink pickerLink{*this, picker, StatusBar1, panels, editing, settings_, ui_};
    WindowLinks windows{editing, settings_, locale_, ui_};

    // ---- start-up, menus, timers ----
    // The window is created at start: grid header, title, recent files, default database.
    void FormCreate();
    // Menu "Beenden" (and the close box): ends the program at once.
    void Beenden1Click();
    // Menu "Über": shows the about window.
    void ber1Click() { windows.showAbout(); }
    // "Einstellungen" → "Optionen": shows and stores the options.
    void Optionen1Click() { afterSettings(windows.showOptions()); }
    // "Einstellungen" → "Sprache" → "Deutsch": stores German and offers the restart it needs.
    void Deutsch1Click() { afterSettings(windows.chooseLanguage(Language::German)); }
    // "Einstellungen" → "Sprache" → "English": stores English and offers the restart it needs.
    void English1Click() { afterSettings(windows.chooseLanguage(Language::English)); }
    // Every 20 ms while a panel moves: slides the picker and the tips panel a step.
    void Timer1Timer() { panels.slide(); }
    // Every 20 ms while hints wait: shows the next hint in the tips panel.
    void Timer2Timer() { panels.showNextHint(summary); }
    // 4 s after a hint appeared: ends its display.
    void Timer3Timer() { panels.endHint(); }

    // ---- recipe grid ----
    // Selecting a cell: false when the cell may not be selected.
    bool StringGrid1SelectCell(int col, int row) { return editing.selectCell(col, row); }
    // Every change of a cell's text while editing: cost cell, box and hints follow.
    void StringGrid1SetEditText(int col, int row, const std::string& text) {
        editing.typeCell(col, row, text);
    }
    // A key in the grid: Enter moves the selection down, from the last row to row 1.
    void StringGrid1KeyPress(char key) { editing.keyPress(key); }
    // Mouse press in the grid (row under the pointer, -1 outside the cells): remembers the
    // dragged row.
    void StringGrid1MouseDown(int row) { editing.dragStart(row); }
    // A dragged row over another row: whether it may be dropped there.
    bool StringGrid1DragOver(int row) const { return editing.mayDrop(row); }
    // A dragged row dropped on another row: moves it there and renumbers the rows.
    void StringGrid1DragDrop(int row) { editing.drop(row); }
    // "Zeile löschen": removes the selected recipe row.
    void Button4Click() { editing.deleteSelectedRow(); }
    // "Alles löschen": empties the recipe and resets the mix fields.
    void Button9Click() { editing.clearAll(); }
    // "Ja / Nein" roll-service box ticked or cleared: the totals are drawn again.
    void chk_rollClick() { editing.rollClicked(); }
    // Every change of "Eier je kg": an emptied field reads "0" again.
    void edt_eierChange() { editing.eggsChanged(); }
    // Typing in "Name des Boiliemixes": one undo step per run of keystrokes.
    void edt_mixnameChange() { editing.fieldTyped("edt_mixname"); }
    // Typing in "Boiliemix vom": one undo step per run of keystrokes.
    void edt_datumChange() { editing.fieldTyped("edt_datum"); }
    // Typing in "Menge": one undo step per run of keystrokes.
    void edt_kiloChange() { editing.fieldTyped("edt_kilo"); }
    // Typing in "Bemerkungen zum Mix": one undo step per run of keystrokes.
    void Memo1Change() { editing.fieldTyped("Memo1"); }
    // The drawing pass: trailing row, totals, "Kalkulation" box and hints (also the grid's
    // first paint).
    void StringGrid1DrawCell() { editing.draw(); }

    // ---- "Bearbeiten" menu ----
    // "Rückgängig" (Ctrl+Z): takes the last change of the mix back.
    void Rckgngig1Click() { editing.undo(); }
    // "Wiederholen" (Ctrl+Y, Ctrl+Shift+Z): makes the change taken back again.
    void Wiederholen1Click() { editing.redo(); }
    // "Auf 100 % auffüllen": the current row's share takes the rest to 100.
    void Auf100auffllen1Click() { editing.fillTo100(); }
    // "Anteile auf 100 % skalieren": all shares scaled to sum exactly 100.
    void Anteileauf100skalieren1Click() { editing.scaleTo100(); }

    // ---- ingredient picker ----
    // "Hinzufügen": slides the picker up and reads the database again when a reload is pending.
    void Button2Click() { pickerLink.open(); }
    // Picker "Schließen": slides the picker down.
    void Button3Click() { pickerLink.close(); }
    // Every change of the group box's text, picked or typed: reads the file and lists that group.
    void ComboBox1Change() { pickerLink.groupChanged(); }
    // Double click in the ingredient list: copies the chosen ingredient into the recipe's last
    // row.
    void ListView1DblClick() { pickerLink.takeChosen(); }
    // Picker "+": copies the chosen ingredient, as a double click does.
    void Button5Click() { pickerLink.takeChosen(); }
    // Click on a list column title: sorts by that column, a second click the other way.
    void ListView1ColumnClick(int column) { pickerLink.columnClick(column); }
    // The list compares two rows (by position) under the shared sort state.
    int ListView1Compare(std::size_t a, std::size_t b) const { return pickerLink.compare(a, b); }
    // A list row is about to be drawn: its background by its position.
    static Rgb ListView1CustomDrawItem(std::size_t position) { return listRowColour(position); }
    // "Bearbeiten": opens the database editor on the default database.
    void Button1Click() { pickerLink.editDatabase(); }

    // ---- details, export, mix files ----
    // "Berechnen ": builds the report and shows the details window.
    void btn_calcClick() { windows.showDetails(); }
    // "Datei" → "Exportieren als CSV…": writes the recipe, its totals and the mix fields to a
    // chosen CSV file.
    void ExportierenalsCSV1Click() { mixFiles.exportCsv(); }
    // "Speichern  ": writes the mix to a file chosen in the save dialog.
    void SpeedButton1Click() { mixFiles.save(); }
    // "Laden        ": loads a mix file chosen in the open dialog (or the recent file asked for).
    void SpeedButton2Click() { mixFiles.open(); }
    // The open routine behind "Öffnen" and the recent-file items: as "Laden        ".
    void Button7Click() { mixFiles.open(); }
    // Menu "Öffnen": opens a mix file through the open dialog.
    void ffnen1Click() { mixFiles.open(); }
    // A "Zuletzt geöffnet" item: loads the file its slot holds now.
    void OnHistoryItemClick(int slot) { mixFiles.openRecent(slot); }
    // "History löschen": empties the recent files and restarts the program.
    void Historylschen1Click() {
        if (mixFiles.clearHistory()) restart();
    }
    // Close box, "Beenden", opening another mix or a restart: a changed mix asks
    // "Der Mix wurde geändert. Speichern?". False when the user stays.
    bool FormCloseQuery() { return mixFiles.closeQuery(); }
    // Files dropped onto the window: one .tdx opens as "Öffnen" does, others are refused.
    void FormDropFiles(const std::vector<std::string>& paths) { mixFiles.dropFiles(paths); }
    // At start, once the window shows: offers each copy a program left that did
    // not end normally; "Ja" shows its mix as unsaved, "Nein" deletes it.
    void OfferRecoveryCopies() { mixFiles.offerRecoveryCopies(); }
    // Every second while a recovery copy is pending: writes it once it is due.
    void RecoveryTimerTimer() { changes.writeRecoveryWhenDue(); }

private:
    // A setting that needs a restart: the changed mix is asked for, then a new
    // copy starts and this one ends.
    void restart();
    void afterSettings(AfterSettings after);
};

}  // namespace tz
