// The main window's recipe grid handlers and its drawing pass.
#include <algorithm>

#include "app/main.h"
#include "mix/hints.h"
#include "platform/errors.h"
#include "platform/numbers.h"

namespace tz {

namespace {

constexpr const char* kInvalidLabel = "Fehler ";

// Clamped before rounding: a share sum too large for a whole number is a full bar.
int barPosition(double total) {
    return static_cast<int>(roundComputed(std::clamp(total, 0.0, 100.0)));
}

void showTotals(Tfrm_main& w) {
    const Locale& loc = w.locale();
    const MixTotals& t = w.totals;
    w.pb_prozent.position = barPosition(t.shareSum);
    w.lbl_prozent_prozent = formatGeneral(t.shareSum, loc) + "% ";
    w.pb_preis.position = 0;
    w.lbl_preis_preis = formatFixed2(static_cast<double>(t.pricePerKg), loc) + " € ";
    w.pb_protein.position = barPosition(t.proteinPercent);
    w.lbl_prot_prozent = formatGeneral(t.proteinPercent, loc) + "% ";
    w.pb_fett.position = barPosition(t.fatPercent);
    w.lbl_fett_prozent = formatGeneral(t.fatPercent, loc) + "% ";
    w.pb_khd.position = barPosition(t.carbohydratePercent);
    w.lbl_khd_prozent = formatGeneral(t.carbohydratePercent, loc) + "% ";
    w.pb_h2o.position = barPosition(t.solubilityPercent);
    w.lbl_h2o_prozent = formatGeneral(t.solubilityPercent, loc) + "% ";
}

// A pass whose cells did not convert has no totals; the box must not show stale ones.
void showInvalidTotals(Tfrm_main& w) {
    w.totals = MixTotals{};
    for (ProgressBar* bar : {&w.pb_prozent, &w.pb_preis, &w.pb_protein, &w.pb_fett, &w.pb_khd,
                             &w.pb_h2o})
        bar->position = 0;
    for (std::string* label : {&w.lbl_prozent_prozent, &w.lbl_preis_preis, &w.lbl_prot_prozent,
                               &w.lbl_fett_prozent, &w.lbl_khd_prozent, &w.lbl_h2o_prozent})
        *label = kInvalidLabel;
}

void evaluateTips(Tfrm_main& w) {
    w.setTipsSlide(-40);
    const Settings& settings = w.settings();
    HintSettings hs;
    hs.tips = settings.tips();
    if (!settings.hintsOn()) return;
    hs.h2o = settings.hintThreshold(SettingKey::H2o);
    hs.protein = settings.hintThreshold(SettingKey::Protein);
    hs.fett = settings.hintThreshold(SettingKey::Fett);
    hs.khd = settings.hintThreshold(SettingKey::Khd);
    const HintResult hints = evaluateHints(w.totals, hs);
    for (std::size_t i = 0; i < hints.slots.size(); ++i) w.TipTexts[i + 1] = hints.slots[i];
    w.setTipsSlide(hints.slideValue);
    w.pnl_tipsColor = kTipsRed;
    w.lbl_tipsColor = kWhite;
}

// The pass must keep the window working whatever the cells hold: a conversion
// or arithmetic error is shown once per distinct text, not on every pass.
// shownThisChange is the error the caller has already shown for the same
// change (a keystroke).
void drawingPass(Tfrm_main& w, const std::string* shownThisChange) {
    w.StringGrid1.applyTrailingRowRule();
    w.updateRecipeWarnings();
    bool boxDone = false;
    try {
        const bool roll = w.chk_roll.checked;
        const std::string rollService =
            roll ? w.settings().rollServiceForTotals() : std::string("0");
        w.totals = computeMixTotals(w.StringGrid1, roll, rollService, w.locale());
        showTotals(w);
        w.totalsValid = true;
        boxDone = true;
        evaluateTips(w);
        w.lastPassError.clear();
    } catch (const AppError& e) {
        if (!boxDone) {
            w.totalsValid = false;
            showInvalidTotals(w);
        }
        // No hints from a pass that failed.
        w.setTipsSlide(-40);
        const std::string text = e.what();
        if (shownThisChange) {
            // At most one message per keystroke; a different error waits for the next pass.
            if (text == *shownThisChange) w.lastPassError = text;
        } else if (text != w.lastPassError) {
            w.lastPassError = text;
            w.ui().message(text, MsgType::Error, MsgButtons::Ok);
        }
    }
}

}  // namespace

bool Tfrm_main::StringGrid1SelectCell(int col, int row) {
    endTypingRun();
    // The row is chosen for "Zeile löschen" even when the cell is refused.
    SelectedRowNumber = tryParseInt(StringGrid1.cell(ColId, row)).value_or(0);
    if (StringGrid1.cell(ColProtein, row).empty() && col >= ColShare && col <= ColCost)
        return false;
    gridCol = col;
    gridRow = row;
    return true;
}

void Tfrm_main::StringGrid1SetEditText(int col, int row, const std::string& text) {
    const MixStep step(*this, "cell " + std::to_string(col) + "," + std::to_string(row));
    StringGrid1.setCell(col, row, text);
    std::string shown;
    try {
        RecomputeRowCost(row);
    } catch (const AppError& e) {
        // The typed text stays; the cost cell keeps its old text.
        shown = e.what();
        ui().message(shown, MsgType::Error, MsgButtons::Ok);
    }
    // The pass meets the same bad text; it must not report it a second time.
    drawingPass(*this, shown.empty() ? nullptr : &shown);
}

void Tfrm_main::StringGrid1KeyPress(char key) {
    if (key != '\r') return;
    const int target = gridRow >= StringGrid1.rowCount() - 1 ? 1 : gridRow + 1;
    // Moving the selection asks the grid like a click does.
    StringGrid1SelectCell(gridCol, target);
}

void Tfrm_main::StringGrid1MouseDown(int row) { FSourceRow = row; }

bool Tfrm_main::StringGrid1DragOver(int row) const { return row > 0 && FSourceRow > 0; }

void Tfrm_main::StringGrid1DragDrop(int row) {
    const MixStep step(*this);
    if (row > 0 && FSourceRow > 0 && row != FSourceRow) StringGrid1.moveRow(FSourceRow, row);
    StringGrid1.renumberRows();
    StringGrid1DrawCell();
}

void Tfrm_main::Button4Click() {
    const MixStep step(*this);
    StringGrid1.deleteRow(SelectedRowNumber);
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
