#pragma once
// The calculation behind "Berechnen ": turns the mix totals, the main window's
// fields, the boilie factor and the egg settings into the texts and gauge values
// that the details sheet and its print copy show.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "mix/mix_header.h"
#include "mix/mix_totals.h"
#include "mix/recipe_grid.h"
#include "platform/locale.h"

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
    std::vector<CalculationRow> rows;
    std::string eggCount;
    std::vector<std::string> remarks;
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
};

// Throws ConversionError for a text that does not convert and MathError for a
// factor of 0, in the order the values are used.
CalculationReport buildCalculationReport(const CalculationInputs& in,
                                         const CalculationSettings& settings, const Locale& locale);

}  // namespace tz
