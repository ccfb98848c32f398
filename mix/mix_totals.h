#pragma once
#include <array>
#include <string>

#include "mix/recipe_grid.h"
#include "platform/locale.h"
#include "platform/nutrients.h"

namespace tz {

// Running totals of the mix; recomputed from scratch on every drawing pass.
struct MixTotals {
    double shareSum = 0;
    long double pricePerKg = 0;
    // Per nutrient: the first four by the names their readers know, any further
    // row of the nutrient table after them. percent() walks them in table order.
    double proteinPercent = 0;
    double fatPercent = 0;
    double carbohydratePercent = 0;
    double solubilityPercent = 0;
    std::array<double, kNutrientCount - 4> furtherPercent{};

    double& percent(int nutrient);
    double percent(int nutrient) const { return const_cast<MixTotals*>(this)->percent(nutrient); }
};

// Rows 1..rowCount-1 with a non-empty share; each row's nutrient contribution is
// rounded half to even before it is added. rollService is the settings text,
// added when roll is set. Throws ConversionError.
MixTotals computeMixTotals(const RecipeGrid& grid, bool roll, const std::string& rollService,
                           const Locale& locale);

}  // namespace tz
