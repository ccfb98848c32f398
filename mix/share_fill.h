#pragma once
// "Auf 100 % auffüllen" and "Anteile auf 100 % skalieren": new share texts for
// the recipe. Both throw AppError with the message the user sees when they refuse.
#include <string>
#include <utility>
#include <vector>

#include "mix/recipe_grid.h"
#include "platform/locale.h"
#include "platform/text.h"

namespace tz {

inline constexpr const char* kFillNoIngredient =
    txMark("Die aktuelle Zeile enthält keine Zutat, ihr Anteil kann nicht aufgefüllt werden.");
inline constexpr const char* kFillNegative = txMark(
    "Die übrigen Anteile ergeben schon mehr als 100 %; der Anteil der aktuellen Zeile "
    "würde negativ.");
inline constexpr const char* kScaleNothing =
    // xgettext:no-c-format
    txMark("Es gibt keine Anteile, die sich auf 100 % skalieren lassen.");
inline constexpr const char* kScaleNegative =
    txMark("Negative Anteile lassen sich nicht skalieren.");

// The share that brings the sum of all shares to 100 when written into row.
std::string fillShareTo100(const RecipeGrid& grid, int row, const Locale& locale);

// Every row with a share, scaled so that the shares sum to exactly 100 in
// tenths; the largest remainders get the last tenths (the upper row on a tie).
// Pairs of grid row and new share text, in row order.
std::vector<std::pair<int, std::string>> scaleSharesTo100(const RecipeGrid& grid,
                                                          const Locale& locale);

}  // namespace tz
