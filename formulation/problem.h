#pragma once
// What the user asks the optimiser: candidate ingredients with their bounds,
// nutrient targets and the egg settings, all as the texts the user or the files hold.
#include <array>
#include <string>
#include <vector>

#include "database/ingredient.h"
#include "mix/recipe_grid.h"
#include "platform/nutrients.h"
#include "platform/text.h"

namespace tz {

// The optimiser's nutrients are the rows of the nutrient table.
inline constexpr int kNutrients = kNutrientCount;
// Row captions of the targets table and names in messages.
// Shown through tx().
inline constexpr std::array<const char*, kNutrients> kNutrientNames = [] {
    std::array<const char*, kNutrients> names{};
    for (int k = 0; k < kNutrients; ++k)
        names[static_cast<std::size_t>(k)] = kNutrientTable[k].targetName;
    return names;
}();

struct Candidate {
    std::string description, group, supplier, price, bulk;
    std::array<std::string, kNutrients> nutrients;  // in the order of the nutrient table
    std::string upper;    // highest share in percent; empty or not a number = none
    std::string minimum;  // lowest share in percent; empty = 0
    std::string fixed;    // exact share in percent; empty = free

    // A recipe row as a candidate (no bound: the grid does not hold einsetzbar).
    static Candidate fromRow(const RecipeRow& row);
    // A database record; its einsetzbar is the bound.
    static Candidate fromRecord(const IngredientRecord& rec);
    std::string name() const;  // description, and supplier in brackets when given
};

// Per nutrient an optional minimum and maximum in percent of the mix (empty = none).
struct Targets {
    std::array<std::string, kNutrients> min, max;
    bool operator==(const Targets&) const = default;
};

// Eggs count as in the calculation's gauges when the options switch them on.
struct EggInput {
    bool on = false;
    std::string eggsPerKg = "0";
    // Grams per egg: the first three by name, further nutrients after them
    // (solubility has none); grams() walks them in table order.
    std::string protein = "0", fat = "0", carbs = "0";
    std::array<std::string, kNutrients - 4> further = [] {
        std::array<std::string, kNutrients - 4> zeros;
        zeros.fill("0");
        return zeros;
    }();

    // Grams per egg of one nutrient; nullptr when an egg brings none of it.
    std::string* grams(int nutrient);
    const std::string* grams(int nutrient) const {
        return const_cast<EggInput*>(this)->grams(nutrient);
    }
};

struct FormulationInput {
    std::vector<Candidate> candidates;
    Targets targets;
    EggInput eggs;
};

}  // namespace tz
