#pragma once
// The calculation behind "Berechnen ": turns the mix totals, the main window's
// fields, the boilie factor and the egg settings into the texts and gauge values
// that the details sheet and its print copy show.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "mix/mix_header.h"
#include "mix/mix_totals.h"
#include "mix/recipe_grid.h"
#include "platform/locale.h"
#include "platform/nutrients.h"

namespace tz {

struct CalculationRow {
    std::string number;
    std::string amount;
    std::string description;
    std::string supplier;
    bool operator==(const CalculationRow&) const = default;
};

struct CalculationReport {
    std::string title;
    std::string mixNameLine;
    std::string dateLine;
    std::string priceLine;
    std::string boiliePriceLine;
    std::string quantityLine;
    std::string quantityLabel;
    std::string nutrientHeading;
    // Passed on unclamped; the gauges clamp for display.
    std::int64_t protein = 0;
    std::int64_t fat = 0;
    std::int64_t carbohydrates = 0;
    std::int64_t solubility = 0;
    std::array<std::int64_t, kNutrientCount - 4> furtherNutrients{};  // past the named four
    std::vector<CalculationRow> rows;
    std::string eggCount;
    std::vector<std::string> remarks;

    // The gauge value of one nutrient, in table order.
    std::int64_t& nutrient(int k);
    std::int64_t nutrient(int k) const { return const_cast<CalculationReport*>(this)->nutrient(k); }
};

// The recipe, its totals and the fields beside it, as the main window holds them.
struct MixInputs : MixHeader {
    const RecipeGrid* grid = nullptr;
    MixTotals totals;
};

// What the calculation reads from the main window and the options window.
struct CalculationInputs : MixInputs {
    std::string factor;  // the options window's edt_faktor
};

// The settings the calculation reads, each read at the moment of use, so the
// egg values are only touched when eggs count.
struct CalculationSettings {
    std::function<std::string()> version;
    std::function<std::string()> eggCalc;
    std::function<std::string()> eggProtein;
    std::function<std::string()> eggFat;
    std::function<std::string()> eggCarbs;
    // Grams per egg of the nutrients past the named four (empty without an egg key).
    std::array<std::function<std::string()>, kNutrientCount - 4> furtherEggs{};

    // The reader of one nutrient's grams per egg; nullptr when an egg brings none.
    std::function<std::string()>* egg(int nutrient);
    const std::function<std::string()>* egg(int nutrient) const {
        return const_cast<CalculationSettings*>(this)->egg(nutrient);
    }
};

// Throws ConversionError for a text that does not convert and MathError for a
// factor of 0, in the order the values are used.
CalculationReport buildCalculationReport(const CalculationInputs& in,
                                         const CalculationSettings& settings, const Locale& locale);

}  // namespace tz
