#include "app/recipe_editing.h"

#include <optional>
#include <utility>

#include "mix/share_fill.h"
#include "platform/errors.h"
#include "platform/numbers.h"

namespace tz {

RecipeEditing::RecipeEditing(Window& window, MixForm& form, MixSummary& summary,
                             SlidePanels& panels, MixChanges& changes, const Picker& picker,
                             Settings& settings, const Locale& locale, Ui& ui, Clock today)
    : window_(window),
      form_(form),
      summary_(summary),
      panels_(panels),
      changes_(changes),
      picker_(picker),
      settings_(settings),
      locale_(locale),
      ui_(ui),
      today_(std::move(today)) {}

std::string RecipeEditing::todayText() const { return formatShortDate(today_(), locale_); }

void RecipeEditing::start() {
    form_.StringGrid1.writeHeader();
    form_.StringGrid1.setCell(ColId, 1, "1");
    form_.cursor.gridCol = ColPrice;
    form_.cursor.gridRow = 1;
    form_.edt_datum.text = todayText();
}

void RecipeEditing::drawingPass(const std::string* shownThisChange) {
    form_.StringGrid1.applyTrailingRowRule();
    const SummaryPass pass = summary_.update(form_.StringGrid1, form_.chk_roll.checked, settings_,
                                             locale_, shownThisChange);
    // After the totals, whose sum of the shares the warnings take over.
    updateWarnings();
    panels_.setTipsSlide(pass.tipsSlide);
    if (pass.hintsEvaluated) panels_.hintsEvaluated();
    if (!pass.message.empty()) ui_.message(pass.message, MsgType::Error, MsgButtons::Ok);
}

void RecipeEditing::updateWarnings() {
    // The index follows the picker document; it is built only when that changes.
    if (picker_.revision() != usableRevision_) {
        usableShares_.build(picker_.document().ingredients);
        usableRevision_ = picker_.revision();
    }
    warnings_ = computeRecipeWarnings(
        form_.StringGrid1, usableShares_, locale_,
        summary_.totalsValid ? std::optional<double>(summary_.totals.shareSum) : std::nullopt);
}

bool RecipeEditing::selectCell(int col, int row) {
    changes_.endRun();
    RecipeGrid& grid = form_.StringGrid1;
    // The row is chosen for "Zeile löschen" even when the cell is refused.
    form_.cursor.SelectedRowNumber = tryParseInt(grid.cell(ColId, row)).value_or(0);
    if (grid.cell(ColProtein, row).empty() && col >= ColShare && col <= ColCost) return false;
    form_.cursor.gridCol = col;
    form_.cursor.gridRow = row;
    return true;
}

void RecipeEditing::typeCell(int col, int row, const std::string& text) {
    const MixChanges::Step step(changes_,
                                "cell " + std::to_string(col) + "," + std::to_string(row));
    form_.StringGrid1.setCell(col, row, text);
    std::string failure;
    try {
        recomputeRowCost(row);
    } catch (const AppError& e) {
        // The typed text stays; the cost cell keeps its old text.
        failure = e.what();
    }
    // The pass meets the same bad text; it must not report it a second time.
    drawingPass(failure.empty() ? nullptr : &failure);
    if (!failure.empty()) {
        // While the message is open the box already shows what the failure leaves.
        ui_.windowChanged(window_);
        ui_.message(failure, MsgType::Error, MsgButtons::Ok);
    }
}

void RecipeEditing::keyPress(char key) {
    if (key != '\r') return;
    const RecipeGridCursor& c = form_.cursor;
    const int target = c.gridRow >= form_.StringGrid1.rowCount() - 1 ? 1 : c.gridRow + 1;
    // Moving the selection asks the grid like a click does.
    selectCell(c.gridCol, target);
}

void RecipeEditing::drop(int row) {
    const MixChanges::Step step(changes_);
    const int source = form_.cursor.FSourceRow;
    if (row > 0 && source > 0 && row != source) form_.StringGrid1.moveRow(source, row);
    form_.StringGrid1.renumberRows();
    draw();
}

void RecipeEditing::deleteSelectedRow() {
    const MixChanges::Step step(changes_);
    form_.StringGrid1.deleteRow(form_.cursor.SelectedRowNumber);
    draw();
}

void RecipeEditing::clearAll() {
    const MixChanges::Step step(changes_, {}, true);
    form_.clear(todayText());
    draw();
}

void RecipeEditing::rollClicked() {
    const MixChanges::Step step(changes_);
    form_.StringGrid1.setCell(ColId, 0, "ID");
    draw();
}

void RecipeEditing::eggsChanged() {
    const MixChanges::Step step(changes_, "edt_eier");
    if (form_.edt_eier.text.empty()) form_.edt_eier.text = "0";
}

void RecipeEditing::fillTo100() {
    const MixChanges::Step step(changes_);
    const int row = form_.cursor.gridRow;
    // Written as typed: the cost cell and the drawing pass follow.
    typeCell(ColShare, row, fillShareTo100(form_.StringGrid1, row, locale_));
}

void RecipeEditing::scaleTo100() {
    const MixChanges::Step step(changes_);
    std::string firstError;
    for (const auto& [row, share] : scaleSharesTo100(form_.StringGrid1, locale_)) {
        form_.StringGrid1.setCell(ColShare, row, share);
        try {
            recomputeRowCost(row);
        } catch (const AppError& e) {
            // The row's cost cell keeps its text, as after typing; said once for all rows.
            if (firstError.empty()) firstError = e.what();
        }
    }
    draw();
    if (!firstError.empty()) ui_.message(firstError, MsgType::Error, MsgButtons::Ok);
}

void RecipeEditing::undo() {
    if (changes_.canUndo()) showState(changes_.undo());
}

void RecipeEditing::redo() {
    if (changes_.canRedo()) showState(changes_.redo());
}

void RecipeEditing::showState(const MixState& state) {
    form_.showState(state);
    changes_.shown();
    draw();
}

void RecipeEditing::edit(const RecipeHost::RecipeEdit& change) {
    changes_.endRun();
    const MixChanges::Step step(changes_);
    change(form_.StringGrid1,
           [this](int row, const std::string& share) { typeCell(ColShare, row, share); });
    ui_.windowChanged(window_);
}

void RecipeEditing::takeIngredient(const IngredientRecord& record) {
    const MixChanges::Step step(changes_);
    form_.takeIngredient(record);
    // The repaint's trailing-row rule appends the next empty row.
    draw();
}

MixInputs RecipeEditing::inputs() const {
    MixInputs in{form_.header(), &form_.StringGrid1, {}};
    // A pass whose cells did not convert left no totals; converting them again
    // raises that cell's error here, so nothing is built from invalid totals.
    in.totals = summary_.totalsValid ? summary_.totals
                                     : computeMixTotals(form_.StringGrid1, form_.chk_roll.checked,
                                                        settings_.rollServiceForTotals(), locale_);
    return in;
}

}  // namespace tz
