#pragma once
// Warnings on the recipe, shown as a mark on the cell with its text as tooltip:
// a share above what the database allows for the ingredient, a row with a share
// but no price or no nutrient values, shares summing to more than 100.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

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
    // The drawing pass looks up every row: the key is built here, not allocated anew.
    mutable std::string key_;
};

class RecipeWarnings {
public:
    // Empty when the cell has no warning; several warnings are separate lines.
    const std::string& at(int col, int row) const;
    bool empty() const { return cells_.empty() && sharedRows_ == 0; }
    std::size_t size() const { return cells_.size() + sharedRows_; }
    void add(int col, int row, const std::string& text);
    // One more line for the share cell of each row in rows (ascending). The
    // text is kept once, not once per row: with many rows it marks them all.
    void addToShares(const std::vector<int>& rows, std::string text);
    bool operator==(const RecipeWarnings&) const = default;

private:
    std::map<std::pair<int, int>, std::string> cells_;  // (row, col)
    // Share cells whose only warning is sharedText_, by row.
    std::vector<bool> shared_;
    std::size_t sharedRows_ = 0;
    std::string sharedText_;
};

// shareSum is the sum of the shares when the caller has it (the totals of the
// same pass); without it the shares are parsed here.
RecipeWarnings computeRecipeWarnings(const RecipeGrid& grid, const UsableShares& usable,
                                     const Locale& locale,
                                     std::optional<double> shareSum = std::nullopt);

}  // namespace tz
