// The main window's recipe grid handlers and its drawing pass.
#include "app/main.h"
#include "platform/errors.h"
#include "platform/numbers.h"

namespace tz {

namespace {

// The grid's own rules and warnings, then the box and hints; a failed pass
// shows its error here (see MixSummary::update).
void drawingPass(Tfrm_main& w, const std::string* shownThisChange) {
    w.StringGrid1.applyTrailingRowRule();
    const SummaryPass pass = w.summary.update(w.StringGrid1, w.chk_roll.checked, w.settings(),
                                              w.locale(), shownThisChange);
    // After the totals, whose sum of the shares the warnings take over.
    w.updateRecipeWarnings();
    w.setTipsSlide(pass.tipsSlide);
    if (pass.hintsEvaluated) {
        w.panels.pnl_tipsColor = kTipsRed;
        w.panels.lbl_tipsColor = kWhite;
    }
    if (!pass.message.empty()) w.ui().message(pass.message, MsgType::Error, MsgButtons::Ok);
}

}  // namespace

bool Tfrm_main::StringGrid1SelectCell(int col, int row) {
    endTypingRun();
    // The row is chosen for "Zeile löschen" even when the cell is refused.
    cursor.SelectedRowNumber = tryParseInt(StringGrid1.cell(ColId, row)).value_or(0);
    if (StringGrid1.cell(ColProtein, row).empty() && col >= ColShare && col <= ColCost)
        return false;
    cursor.gridCol = col;
    cursor.gridRow = row;
    return true;
}

void Tfrm_main::StringGrid1SetEditText(int col, int row, const std::string& text) {
    const MixStep step(*this, "cell " + std::to_string(col) + "," + std::to_string(row));
    StringGrid1.setCell(col, row, text);
    std::string failure;
    try {
        RecomputeRowCost(row);
    } catch (const AppError& e) {
        // The typed text stays; the cost cell keeps its old text.
        failure = e.what();
    }
    // The pass meets the same bad text; it must not report it a second time.
    drawingPass(*this, failure.empty() ? nullptr : &failure);
    if (!failure.empty()) {
        // While the message is open the box already shows what the failure leaves.
        ui().windowChanged(*this);
        ui().message(failure, MsgType::Error, MsgButtons::Ok);
    }
}

void Tfrm_main::StringGrid1KeyPress(char key) {
    if (key != '\r') return;
    const int target = cursor.gridRow >= StringGrid1.rowCount() - 1 ? 1 : cursor.gridRow + 1;
    // Moving the selection asks the grid like a click does.
    StringGrid1SelectCell(cursor.gridCol, target);
}

void Tfrm_main::StringGrid1MouseDown(int row) { cursor.FSourceRow = row; }

bool Tfrm_main::StringGrid1DragOver(int row) const { return row > 0 && cursor.FSourceRow > 0; }

void Tfrm_main::StringGrid1DragDrop(int row) {
    const MixStep step(*this);
    if (row > 0 && cursor.FSourceRow > 0 && row != cursor.FSourceRow)
        StringGrid1.moveRow(cursor.FSourceRow, row);
    StringGrid1.renumberRows();
    StringGrid1DrawCell();
}

void Tfrm_main::Button4Click() {
    const MixStep step(*this);
    StringGrid1.deleteRow(cursor.SelectedRowNumber);
    StringGrid1DrawCell();
}

void Tfrm_main::Button9Click() {
    const MixStep step(*this, {}, true);
    StringGrid1.deleteAll();
    edt_mixname.text.clear();
    edt_datum.text = todayText();
    edt_kilo.text = "1";
    edt_eier.text = "0";
    chk_roll.checked = false;
    Memo1.lines.clear();
    StringGrid1DrawCell();
}

void Tfrm_main::chk_rollClick() {
    const MixStep step(*this);
    StringGrid1.setCell(ColId, 0, "ID");
    StringGrid1DrawCell();
}

void Tfrm_main::edt_eierChange() {
    const MixStep step(*this, "edt_eier");
    if (edt_eier.text.empty()) edt_eier.text = "0";
}

void Tfrm_main::RecomputeRowCost(int row) {
    if (StringGrid1.cell(ColShare, row).empty()) return;
    try {
        const double share = parseFloat(StringGrid1.cell(ColShare, row), locale());
        const double price = parseFloat(StringGrid1.cell(ColPrice, row), locale());
        // Rounded to 15 significant digits before the cents are taken.
        const double cost = toShownPrecision(percentOf(share, price));
        StringGrid1.setCell(ColCost, row, formatFixed2(cost, locale()));
    } catch (const AppError& e) {
        // The cost cell keeps its old text, which must not count as this row's cost.
        StringGrid1.setCostError(row, e.what());
        throw;
    }
}

void Tfrm_main::StringGrid1DrawCell() { drawingPass(*this, nullptr); }

}  // namespace tz
