#include "mix/mix_totals.h"

#include <cfloat>
#include <cmath>

#include "platform/errors.h"
#include "platform/numbers.h"
#include "platform/text.h"

namespace tz {

namespace {

// Each row's contribution is rounded on its own; the totals stay whole numbers.
double contribution(const std::string& nutrient, double share, const Locale& locale) {
    return static_cast<double>(roundComputed(percentOf(share, parseFloat(nutrient, locale))));
}

}  // namespace

double& MixTotals::percent(int nutrient) {
    // In the order of the nutrient table.
    static constexpr double MixTotals::*kNamed[] = {
        &MixTotals::proteinPercent, &MixTotals::fatPercent, &MixTotals::carbohydratePercent,
        &MixTotals::solubilityPercent};
    if (nutrient < 4) return this->*kNamed[nutrient];
    return furtherPercent.at(static_cast<std::size_t>(nutrient - 4));
}

MixTotals computeMixTotals(const RecipeGrid& grid, bool roll, const std::string& rollService,
                           const Locale& locale) {
    MixTotals totals;
    for (int r = 1; r < grid.rowCount(); ++r) {
        const RecipeRow& row = grid.row(r);
        const std::string& shareText = row.cells[ColShare];
        if (shareText.empty()) continue;
        const double share = parseFloat(shareText, locale);
        totals.shareSum += share;
        // A stale cost cell is no total: the pass fails as the computation did.
        if (!grid.costError(r).empty()) throw MathError(grid.costError(r));
        totals.pricePerKg += parseFloat(row.cells[ColCost], locale);
        // Solubility is column "h20"; "Schütt" beside it is the bulk density.
        for (int k = 0; k < kNutrientCount; ++k)
            totals.percent(k) += contribution(
                row.cells[static_cast<std::size_t>(nutrientInfo(k).gridColumn)], share, locale);
    }
    if (roll) totals.pricePerKg += parseFloat(rollService, locale);
    // Sums too large for a double are an overflow, never a total of "INF".
    if (!std::isfinite(totals.shareSum) || totals.pricePerKg > DBL_MAX ||
        totals.pricePerKg < -DBL_MAX)
        throw MathError(tx(kFloatOverflow));
    return totals;
}

}  // namespace tz
