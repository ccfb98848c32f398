#pragma once
// Logic of the main window: start-up, menus, status bar, sliding panels, tips
// rotation, the recipe grid's handlers and the calculation.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "database/database_file.h"
#include "formulation/recipe_host.h"
#include "mix/calculation.h"
#include "mix/mix_header.h"
#include "mix/mix_history.h"
#include "mix/mix_recovery.h"
#include "mix/mix_summary.h"
#include "mix/recipe_grid.h"
#include "mix/recipe_warnings.h"
#include "picker/picker.h"
#include "platform/controls.h"
#include "platform/locale.h"
#include "platform/settings.h"
#include "platform/text.h"
#include "platform/ui.h"

namespace tz {

class ListSortState;
class Tfrm_db;
struct EditorLink;
class Tfrm_calc;
class Tfrm_options;
class Tfrm_print;
class Tfrm_over;

inline constexpr const char* kProgramTitle = "Tandorix-Zorezorire v";
inline constexpr Rgb kCream = rgb(255, 251, 240);
inline constexpr Rgb kTipsRed = rgb(164, 9, 9);
inline constexpr Rgb kWhite = rgb(255, 255, 255);

// Asked before a restart that a changed setting needs.
inline constexpr const char* kRestartWarning = txMark(
    "Sie haben Änderungen der Einstellungen vorgenommen.\r\n"
    "Um diese Änderung zu übernehmen muss das Programm neu gestartet werden!");

// Where a panel slides to; see slideStep.
struct SlideState {
    bool open = false;
    int value = 0;
};

// One tick of the slide animation from top with the panel's slide state.
int slideStep(int top, const SlideState& slide);

// The picker and the tips panel: where they are, where they slide to, what the
// tips panel shows, and the timers that move them and rotate the hints.
struct SlidePanels {
    bool pnl_tipsVisible = false;
    int pnl_tipsTop = 0;
    Rgb pnl_tipsColor = kCream;
    Rgb lbl_tipsColor = kWhite;
    std::string lbl_tips;
    int pnl_scaleTop = 581;
    SlideState scaleSlide{false, 581};
    SlideState tipsSlide{false, -40};
    Timer Timer1{true, 20};
    Timer Timer2{true, 20};
    Timer Timer3{false, 4000};
};

// The mix file dialogs and the "Zuletzt geöffnet" menu.
struct MixFileDialogs {
    bool historyflag = false;
    std::vector<MenuItem> historyItems;  // "Zuletzt geöffnet"
    // The dialogs propose the file last chosen (or the recent file asked for).
    FileDialogRequest OpenDialog1{tx("Tandorix-Mix (*.tdx)|*.tdx"), "tdx", "", ""};
    FileDialogRequest SaveDialog1{tx("Tandorix-Mix (*.tdx)|*.tdx"), "tdx", "", ""};
};

// The recovery copy of the unsaved mix: its file, when it is due, and the
// timer that looks every second while a write is pending.
struct MixRecoveryCopy {
    explicit MixRecoveryCopy(const std::string& programFolder)
        : store(programFolder + kRecoveryFolder) {}
    RecoveryStore store;
    RecoverySchedule schedule;
    Timer RecoveryTimer{false, 1000};
    // Milliseconds of a steady clock; tests step it by hand.
    std::function<std::int64_t()> clock = steadyMilliseconds;
    // A copy that cannot be written is said once, not every few seconds.
    bool failureShown = false;
};

class Tfrm_main : public Window, public RecipeHost {
public:
    Tfrm_main(Ui& ui, std::string programFolder, Locale locale, Clock today);

    // The windows created after this one; the program object wires them.
    Tfrm_db* frm_db = nullptr;
    Tfrm_calc* frm_calc = nullptr;
    Tfrm_options* frm_options = nullptr;
    Tfrm_print* frm_print = nullptr;
    Tfrm_over* frm_over = nullptr;
    // The file the editor opened and its change flag, which the picker reads.
    EditorLink* editorLink = nullptr;
    // The sort state both ingredient lists share.
    ListSortState* listOrder = nullptr;

    Ui& ui() { return ui_; }
    const Locale& locale() const override { return locale_; }
    // Today's date in the user's short date format.
    std::string todayText() const;
    const std::string& ProgramFolder() const { return programFolder_; }
    Settings& settings() override { return settings_; }

    // ---- the recipe as "Mix optimieren" sees it (main_edit.cpp) ----
    const std::vector<std::string>& ingredientGroups() const override {
        return picker.ComboBox1Items;
    }
    const IngredientTable& ingredients() const override { return picker.document().ingredients; }
    const RecipeGrid& recipe() const override { return StringGrid1; }
    const std::string& eggsPerKg() const override { return edt_eier.text; }
    void editRecipe(const RecipeEdit& edit) override;

    // ---- start-up, menu, panels, timers (main.cpp) ----
    // The window is created at start: grid header, title, recent files, default database.
    void FormCreate();
    // Menu "Beenden" (and the close box): ends the program at once.
    void Beenden1Click();
    // Menu "Über": shows the about window.
    void ber1Click();
    // "Einstellungen" → "Optionen" (main_options.cpp): shows and stores the options.
    void Optionen1Click();
    // "Einstellungen" → "Sprache" → "Deutsch" (main_options.cpp): stores German and
    // offers the restart it needs.
    void Deutsch1Click();
    // "Einstellungen" → "Sprache" → "English" (main_options.cpp): stores English and
    // offers the restart it needs.
    void English1Click();
    // The language the "Sprache" menu ticks: the stored choice, else the one spoken now.
    Language chosenLanguage() const;
    // Every 20 ms while a panel moves: slides the picker and the tips panel a step.
    void Timer1Timer();
    // Every 20 ms while hints wait: shows the next hint in the tips panel.
    void Timer2Timer();
    // 4 s after a hint appeared: ends its display.
    void Timer3Timer();
    // Changing a slide wakes Timer1, which sleeps while both panels rest.
    void setScaleSlide(bool open, int value);
    void setTipsSlide(int value);
    // The rotation sleeps while no slot holds a hint.
    bool timer2Active() const;

    // ---- recipe grid (main_grid.cpp) ----
    // Returns false when the cell may not be selected.
    bool StringGrid1SelectCell(int col, int row);
    // Every change of a cell's text while editing.
    void StringGrid1SetEditText(int col, int row, const std::string& text);
    // Enter ('\r') moves the selection down, from the last row to row 1.
    void StringGrid1KeyPress(char key);
    // Mouse press in the grid (row under the pointer, -1 outside the cells): remembers the dragged
    // row.
    void StringGrid1MouseDown(int row);
    // A dragged row over another row: whether it may be dropped there.
    bool StringGrid1DragOver(int row) const;
    // A dragged row dropped on another row: moves it there and renumbers the rows.
    void StringGrid1DragDrop(int row);
    // "Zeile löschen": removes the selected recipe row.
    void Button4Click();
    // "Alles löschen": empties the recipe and resets the mix fields.
    void Button9Click();
    // "Ja / Nein" roll-service box ticked or cleared: the totals are drawn again.
    void chk_rollClick();
    // Every change of "Eier je kg": an emptied field reads "0" again.
    void edt_eierChange();
    // The cost cell of one row from its share and price.
    void RecomputeRowCost(int row);
    // The drawing pass: trailing row, totals, "Kalkulation" box and hints. Runs
    // once per change of the grid, the roll-service box or the settings.
    void StringGrid1DrawCell();

    // ---- ingredient picker (main_picker.cpp) ----
    // "Hinzufügen": slides the picker up and reads the database again when a reload is pending.
    void Button2Click();
    // Picker "Schließen": slides the picker down.
    void Button3Click();
    // Every change of the group box's text, picked or typed: reads the file and lists that group.
    void ComboBox1Change();
    // Double click in the ingredient list: copies the chosen ingredient into the recipe's last row.
    void ListView1DblClick();
    // Picker "+": copies the chosen ingredient, as a double click does.
    void Button5Click();
    // Click on a list column title: sorts by that column, a second click the other way.
    void ListView1ColumnClick(int column);
    // Order of the list rows at two positions under the shared sort state.
    int ListView1Compare(std::size_t a, std::size_t b) const;
    // A list row is about to be drawn: its background by its position.
    static Rgb ListView1CustomDrawItem(std::size_t position);
    // "Bearbeiten": opens the database editor on the default database.
    void Button1Click();

    // ---- calculation (main_calc.cpp) ----
    // "Berechnen ": builds the report and shows the details window.
    void btn_calcClick();

    // ---- export (main_export.cpp) ----
    // "Datei" → "Exportieren als CSV…": writes the recipe, its totals and the mix fields to a
    // chosen CSV file.
    void ExportierenalsCSV1Click();

    // ---- mix files and recent files (main_mixfile.cpp) ----
    // "Speichern  ": writes the mix to a file chosen in the save dialog.
    void SpeedButton1Click();
    // "Laden        ": loads a mix file chosen in the open dialog (or the recent file asked for).
    void SpeedButton2Click();
    // The open routine behind "Öffnen" and the recent-file items: as "Laden        ".
    void Button7Click();
    // Menu "Öffnen": opens a mix file through the open dialog.
    void ffnen1Click();
    // Loads the mix file at path into the window (also a path given at start);
    // every outcome is shown to the user.
    void LoadMixFile(const std::string& path);
    // After a save or a parsed load: path to the head of "Zuletzt geöffnet".
    void PushRecentFile(const std::string& path);
    // Start-up and every push: the "Zuletzt geöffnet" items as the settings hold them.
    void RebuildHistoryMenu();
    // A "Zuletzt geöffnet" item: loads the file its slot holds now.
    void OnHistoryItemClick(int slot);
    // "History löschen": empties the recent files and restarts the program.
    void Historylschen1Click();

    // ---- crash recovery (main_recovery.cpp) ----
    // At start, once the window shows: offers each copy a program left that did
    // not end normally; "Ja" shows its mix as unsaved, "Nein" deletes it.
    void OfferRecoveryCopies();
    // Every second while a recovery copy is pending: writes it once it is due.
    void RecoveryTimerTimer();
    // The mix file the mix on screen was last loaded from or saved to, as it was then.
    const RecoveryOrigin& mixOrigin() const { return mixOrigin_; }
    MixRecoveryCopy& recovery() { return recovery_; }

    // ---- undo, shares to 100 %, warnings, unsaved mix (main_edit.cpp) ----
    // "Bearbeiten" → "Rückgängig" (Ctrl+Z): takes the last change of the mix back.
    void Rckgngig1Click();
    // "Bearbeiten" → "Wiederholen" (Ctrl+Y, Ctrl+Shift+Z): makes the change taken back again.
    void Wiederholen1Click();
    // "Bearbeiten" → "Auf 100 % auffüllen": the current row's share takes the rest to 100.
    void Auf100auffllen1Click();
    // "Bearbeiten" → "Anteile auf 100 % skalieren": all shares scaled to sum exactly 100.
    void Anteileauf100skalieren1Click();
    // Typing in "Name des Boiliemixes": one undo step per run of keystrokes.
    void edt_mixnameChange();
    // Typing in "Boiliemix vom": one undo step per run of keystrokes.
    void edt_datumChange();
    // Typing in "Menge": one undo step per run of keystrokes.
    void edt_kiloChange();
    // Typing in "Bemerkungen zum Mix": one undo step per run of keystrokes.
    void Memo1Change();
    // Close box, "Beenden", opening another mix or a restart: a changed mix asks
    // "Der Mix wurde geändert. Speichern?". False when the user stays.
    bool FormCloseQuery();
    // Files dropped onto the window: one .tdx opens as "Öffnen" does, others are refused.
    void FormDropFiles(const std::vector<std::string>& paths);

    bool canUndo() const { return mixHistory_.canUndo(); }
    bool canRedo() const { return mixHistory_.canRedo(); }
    // The mix differs from what was last loaded, saved or cleared.
    bool mixChanged() const { return mixHistory_.changed(mixState()); }
    const MixHistory& mixHistory() const { return mixHistory_; }
    const RecipeWarnings& recipeWarnings() const { return warnings_; }
    // The mix as the window holds it.
    MixState mixState() const;
    // The fields beside the grid as the window holds them.
    MixHeader mixHeader() const;
    // Start-up: the mix shown now is the unchanged start of the history.
    void startMixHistory();
    // After a save: the mix on disk is the one shown.
    void mixSaved();
    // The drawing pass: warnings for the grid as it stands.
    void updateRecipeWarnings();

    // Put at the top of a handler that changes the mix: when the outermost one
    // ends, the mix is recorded as one undo step (steps with the same run key
    // in a row are one). A reset (loading, "Alles löschen") counts as unchanged.
    class MixStep {
    public:
        explicit MixStep(Tfrm_main& w, std::string runKey = {}, bool reset = false);
        ~MixStep();
        MixStep(const MixStep&) = delete;
        MixStep& operator=(const MixStep&) = delete;

    private:
        Tfrm_main& w_;
        std::string runKey_;
        bool reset_;
        int exceptions_;
    };
    // Selecting a cell ends a run of keystrokes.
    void endTypingRun() { mixHistory_.endRun(); }

    // ---- state shown by the view ----
    std::string Caption = "Tandorix - Zorezorire";

    RecipeGrid StringGrid1;
    RecipeGridCursor cursor;

    Edit edt_mixname;
    Edit edt_datum;
    Edit edt_eier{"0"};
    Edit edt_kilo{"1"};
    Memo Memo1;
    CheckBox chk_roll;

    // The "Kalkulation" box and the hint slots.
    MixSummary summary;
    SlidePanels panels;

    std::array<std::string, 3> StatusBar1{tx("Datensätze:"), tx("Keine DB-Datei gefunden !"),
                                          tx("Petri Heil")};
    MixFileDialogs mixFiles;

    // The picker document with the picker's group box and list.
    Picker picker;

    bool closed = false;

private:
    // Status count and the picker's lists from a freshly read document.
    void fillPicker(PickerDocument&& document, std::optional<PickerSource> source = {});
    // The editor's change flag; before the editor exists the request is kept here.
    bool lstchange() const;
    void setLstchange(bool value);
    void updateTimer1();
    void switchLanguage(Language language);
    void showMixState(const MixState& state);
    void showMixHeader(const MixHeader& header);
    void updateMixTitle();
    // After every change of the mix, undo and save: schedules the recovery copy
    // while the mix has unsaved changes, removes it once it has none.
    void followMixForRecovery(bool changedNow);
    void restoreRecoveredMix(const RecoveredMix& recovered);
    // A mix file loaded or saved: remembered with its stamp.
    void noteMixFile(const std::string& path);
    // The recipe, current totals and mix fields, for the sheet and the CSV file.
    MixInputs mixInputs();

    Ui& ui_;
    std::string programFolder_;
    Locale locale_;
    Clock today_;
    Settings settings_;
    MixRecoveryCopy recovery_;
    bool lstchange_ = false;

    MixHistory mixHistory_;
    int mixStepDepth_ = 0;
    // "Nein" to the save question lets the close that asked go on without asking again.
    bool closeConfirmed_ = false;
    std::string mixTitle_;
    bool mixTitleKnown_ = false;
    RecoveryOrigin mixOrigin_;
    UsableShares usableShares_;
    std::uint64_t usableRevision_ = ~std::uint64_t{0};
    RecipeWarnings warnings_;
};

}  // namespace tz
