#pragma once
// Warnings on the recipe, shown as a mark on the cell with its text as tooltip:
// a share above what the database allows for the ingredient, a row with a share
// but no price or no nutrient values, shares summing to more than 100.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "mix/recipe_grid.h"
#include "picker/picker_document.h"
#include "platform/locale.h"

namespace tz {

// The usable share ("einsetzbar") of each ingredient by description and
// supplier; the first record of a pair counts.
class UsableShares {
public:
    void build(const IngredientTable& table);
    // Nullptr when the database holds no such ingredient.
    const std::string* find(std::string_view description, std::string_view supplier) const;

private:
    std::unordered_map<std::string, std::string> byKey_;
};

class RecipeWarnings {
public:
    // Empty when the cell has no warning; several warnings are separate lines.
    const std::string& at(int col, int row) const;
    bool empty() const { return cells_.empty(); }
    std::size_t size() const { return cells_.size(); }
    void add(int col, int row, const std::string& text);
    bool operator==(const RecipeWarnings&) const = default;

private:
    std::map<std::pair<int, int>, std::string> cells_;  // (row, col)
};

RecipeWarnings computeRecipeWarnings(const RecipeGrid& grid, const UsableShares& usable,
                                     const Locale& locale);

}  // namespace tz
