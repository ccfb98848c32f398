#pragma once
// The recipe as a spreadsheet file: one row per ingredient, then the totals
// and the mix fields. Cells of the grid are written as they stand, except that
// a text a spreadsheet would take for a formula is marked as text.
#include <string>
#include <vector>

#include "mix/calculation.h"
#include "mix/mix_totals.h"
#include "mix/recipe_grid.h"
#include "platform/locale.h"

namespace tz {

// Grams per ingredient for the quantity, as the calculation counts them.
// Throws ConversionError for a quantity or share that does not convert.
std::string recipeToCsv(const MixInputs& in, const Locale& locale);

// A file name for the mix: its name without characters that cannot stand in
// one, or fallback when nothing is left.
std::string fileNameFor(const std::string& mixName, const std::string& fallback,
                        const std::string& extension);

}  // namespace tz
