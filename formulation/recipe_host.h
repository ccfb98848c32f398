#pragma once
// What "Mix optimieren" needs of the window whose recipe it works on; the
// optimiser knows nothing else of that window.
#include <functional>
#include <string>
#include <vector>

#include "mix/recipe_grid.h"
#include "picker/picker_document.h"
#include "platform/locale.h"
#include "platform/settings.h"

namespace tz {

class RecipeHost {
public:
    // Puts a share into a recipe row as if the user typed it: cost, box and hints follow.
    using TypeShare = std::function<void(int row, const std::string& share)>;
    using RecipeEdit = std::function<void(RecipeGrid& grid, const TypeShare& typeShare)>;

    virtual Settings& settings() = 0;
    virtual const Locale& locale() const = 0;
    // The group box of the picker (its entry for every group first) and the database behind it.
    virtual const std::vector<std::string>& ingredientGroups() const = 0;
    virtual const IngredientTable& ingredients() const = 0;
    virtual const RecipeGrid& recipe() const = 0;
    // The text of the eggs-per-kilogram field.
    virtual const std::string& eggsPerKg() const = 0;
    // Runs edit on the recipe as one undo step; the window then shows the result.
    virtual void editRecipe(const RecipeEdit& edit) = 0;

protected:
    ~RecipeHost() = default;
};

}  // namespace tz
