#pragma once
// The main window's recipe grid and the fields beside it as the user edits
// them: typing, moving and deleting rows, the "Bearbeiten" menu, and the
// drawing pass that keeps totals, box, hints and warnings current.
#include <cstdint>
#include <string>

#include "app/main_panels.h"
#include "app/mix_changes.h"
#include "app/mix_form.h"
#include "formulation/recipe_host.h"
#include "mix/calculation.h"
#include "mix/mix_summary.h"
#include "mix/recipe_warnings.h"
#include "picker/picker.h"
#include "platform/locale.h"
#include "platform/settings.h"
#include "platform/ui.h"

namespace tz {

class RecipeEditing {
public:
    // window: the main window, which the view draws again where an edit shows a message.
    RecipeEditing(Window& window, MixForm& form, MixSummary& summary, SlidePanels& panels,
                  MixChanges& changes, const Picker& picker, Settings& settings,
                  const Locale& locale, Ui& ui, Clock today);

    // Today's date in the user's short date format.
    std::string todayText() const;
    // Start-up: the grid's title row, its first row and today's date.
    void start();

    // Returns false when the cell may not be selected.
    bool selectCell(int col, int row);
    // A cell's text changed while editing: cost cell and drawing pass follow.
    void typeCell(int col, int row, const std::string& text);
    // Enter moves the selection down, from the last row to row 1.
    void keyPress(char key);
    void dragStart(int row) { form_.cursor.FSourceRow = row; }
    bool mayDrop(int row) const { return row > 0 && form_.cursor.FSourceRow > 0; }
    void drop(int row);
    void deleteSelectedRow();
    void clearAll();
    void rollClicked();
    // An emptied eggs field reads "0" again.
    void eggsChanged();
    // A keystroke in a field beside the grid: one undo step per run of them.
    void fieldTyped(const char* field) { const MixChanges::Step step(changes_, field); }
    void fillTo100();
    void scaleTo100();
    void undo();
    void redo();
    // Shows a state as if the user had typed it: totals, box, hints and marks follow.
    void showState(const MixState& state);
    // Runs edit on the recipe as one undo step; the window then shows the result.
    void edit(const RecipeHost::RecipeEdit& change);
    // The ingredient into the recipe's last row.
    void takeIngredient(const IngredientRecord& record);

    // The cost cell of one row from its share and price.
    void recomputeRowCost(int row) { form_.recomputeRowCost(row, locale_); }
    // The drawing pass: trailing row, totals, "Kalkulation" box and hints. Runs
    // once per change of the grid, the roll-service box or the settings.
    void draw() { drawingPass(nullptr); }
    const RecipeWarnings& warnings() const { return warnings_; }
    // The recipe, current totals and mix fields, for the sheet and the CSV file.
    MixInputs inputs() const;

private:
    // The grid's own rules and warnings, then the box and hints; a failed pass
    // shows its error here unless it is the one this change already shows.
    void drawingPass(const std::string* shownThisChange);
    void updateWarnings();

    Window& window_;
    MixForm& form_;
    MixSummary& summary_;
    SlidePanels& panels_;
    MixChanges& changes_;
    const Picker& picker_;
    Settings& settings_;
    const Locale& locale_;
    Ui& ui_;
    Clock today_;
    UsableShares usableShares_;
    std::uint64_t usableRevision_ = ~std::uint64_t{0};
    RecipeWarnings warnings_;
};

}  // namespace tz
