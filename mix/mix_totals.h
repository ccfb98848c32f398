#pragma once
#include <string>

#include "mix/recipe_grid.h"
#include "platform/locale.h"

namespace tz {

// Running totals of the mix; recomputed from scratch on every drawing pass.
struct MixTotals {
    double shareSum = 0;
    long double pricePerKg = 0;
    double proteinPercent = 0;
    double fatPercent = 0;
    double carbohydratePercent = 0;
    double solubilityPercent = 0;
};

// Rows 1..rowCount-1 with a non-empty share; each row's nutrient contribution is
// rounded half to even before it is added. rollService is the settings text,
// added when roll is set. Throws ConversionError.
MixTotals computeMixTotals(const RecipeGrid& grid, bool roll, const std::string& rollService,
                           const Locale& locale);

}  // namespace tz
