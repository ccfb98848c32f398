/*
 * Copies the mix between the window's controls and the plain values behind undo, recovery copies
 * and mix files. header() and showHeader() must cover the same fields, since state() and
 * showState() rest on them and a field missing in either would not survive an undo. Grid row 0
 * holds the headings, so recipe rows start at 1. Nothing here records an undo step or runs the
 * drawing pass; that stays with the caller.
 */
#include "app/mix_form.h"

#include <algorithm>

#include "platform/errors.h"
#include "platform/numbers.h"

namespace tz {

namespace {

// The first cell is skipped, so a row with nothing but that one filled counts as empty.
bool hasContent(const RecipeRow& row) {
    return std::any_of(row.cells.begin() + 1, row.cells.end(),
                       [](const std::string& c) { return !c.empty(); });
}

}  // namespace

// The one place where the header's fields meet the controls, both ways.
MixHeader MixForm::header() const {
    MixHeader h;
    h.name = edt_mixname.text;
    h.datum = edt_datum.text;
    h.eier = edt_eier.text;
    h.kilo = edt_kilo.text;
    h.roll = chk_roll.checked;
    h.remarks = Memo1.lines;
    return h;
}

void MixForm::showHeader(const MixHeader& header) {
    edt_mixname.text = header.name;
    edt_datum.text = header.datum;
    edt_eier.text = header.eier;
    edt_kilo.text = header.kilo;
    chk_roll.checked = header.roll;
    Memo1.lines = header.remarks;
}

MixState MixForm::state() const { return MixState{header(), gridRows(StringGrid1)}; }

MixDocument MixForm::document() const {
    MixDocument mix{header(), {}};
    for (int r = 1; r < StringGrid1.rowCount(); ++r) mix.rows.push_back(StringGrid1.row(r));
    return mix;
}

void MixForm::showState(const MixState& state) {
    restoreGridRows(StringGrid1, state.rows);
    showHeader(state);
    // Runs after the rows are restored, as it needs their new count: with 5 grid rows a cursor on
    // 7 moves to 4. The inner max keeps the upper bound from falling below 1.
    cursor.gridRow = std::clamp(cursor.gridRow, 1, std::max(StringGrid1.rowCount() - 1, 1));
}

void MixForm::showRows(const std::vector<RecipeRow>& rows) {
    const auto last = std::find_if(rows.rbegin(), rows.rend(), hasContent);
    // Gaps count too: with content in rows 1 and 3 of 5 this is 3, grid row 4 is blanked and the
    // row count becomes 5.
    const int filled = static_cast<int>(rows.rend() - last);
    for (int r = 1; r <= filled + 1; ++r) {
        const RecipeRow& row = r <= filled ? rows[static_cast<std::size_t>(r - 1)] : RecipeRow{};
        for (int c = ColShare; c < RecipeRow::kColumns; ++c) {
            StringGrid1.setCell(c, r, row.cells[static_cast<std::size_t>(c)]);
        }
    }
    StringGrid1.setRowCount(filled + 2);
    StringGrid1.renumberRows();
}

void MixForm::clear(const std::string& today) {
    StringGrid1.deleteAll();
    edt_mixname.text.clear();
    edt_datum.text = today;
    edt_kilo.text = "1";
    edt_eier.text = "0";
    chk_roll.checked = false;
    Memo1.lines.clear();
}

void MixForm::recomputeRowCost(int row, const Locale& locale) {
    // Without a share the cost cell keeps its text, and the price is not even converted.
    if (StringGrid1.cell(ColShare, row).empty()) return;
    try {
        const double share = parseFloat(StringGrid1.cell(ColShare, row), locale);
        const double price = parseFloat(StringGrid1.cell(ColPrice, row), locale);
        // Rounded to 15 significant digits before the cents are taken.
        const double cost = toShownPrecision(percentOf(share, price));
        StringGrid1.setCell(ColCost, row, formatFixed2(cost, locale));
    } catch (const AppError& e) {
        // The cost cell keeps its old text, which must not count as this row's cost.
        StringGrid1.setCostError(row, e.what());
        throw;
    }
}

void MixForm::takeIngredient(const IngredientRecord& rec) {
    const int r = StringGrid1.rowCount() - 1;
    StringGrid1.setCell(ColDescription, r, rec[IngredientRecord::Beschreibung]);
    StringGrid1.setCell(ColGroup, r, rec[IngredientRecord::Gruppe]);
    StringGrid1.setCell(ColSupplier, r, rec[IngredientRecord::Lieferant]);
    StringGrid1.setCell(ColPrice, r, rec[IngredientRecord::Preis]);
    for (const NutrientInfo& n : kNutrientTable)
        StringGrid1.setCell(n.gridColumn, r, rec[n.recordField]);
    StringGrid1.setCell(ColBulk, r, rec[IngredientRecord::Schuettgewicht]);
}

}  // namespace tz
