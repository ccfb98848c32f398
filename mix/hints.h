#pragma once
// Nutrient hints: which slots get a text for the current totals, one slot per
// nutrient in the rows of the options' threshold grid.
#include <array>
#include <string>

#include "mix/mix_totals.h"
#include "platform/nutrients.h"

namespace tz {

// The settings texts as stored; the defaults are the ones the evaluation uses
// when a key is absent.
struct HintSettings {
    std::string tips = "0";
    // Per nutrient: the first four by their settings keys, further ones after
    // them; threshold() walks them in table order.
    std::string h2o = nutrientInfo(NutSolubility).defaultThreshold;
    std::string protein = nutrientInfo(NutProtein).defaultThreshold;
    std::string fett = nutrientInfo(NutFat).defaultThreshold;
    std::string khd = nutrientInfo(NutCarbs).defaultThreshold;
    std::array<std::string, kNutrientCount - 4> further = [] {
        std::array<std::string, kNutrientCount - 4> defaults;
        for (std::size_t i = 0; i < defaults.size(); ++i)
            defaults[i] = kNutrientTable[i + 4].defaultThreshold;
        return defaults;
    }();

    std::string& threshold(int nutrient);
    const std::string& threshold(int nutrient) const {
        return const_cast<HintSettings*>(this)->threshold(nutrient);
    }
};

struct HintResult {
    bool evaluated = false;                         // false when tips is exactly "0"
    std::array<std::string, kNutrientCount> slots;  // in threshold rows: H2O, protein, fat, carbs
    int slideValue = -40;                           // tips panel: 5 with a hint, -40 without
};

// The hint of one nutrient, quoting threshold.
std::string nutrientHint(int nutrient, const std::string& threshold);
inline std::string h2oHint(const std::string& t) { return nutrientHint(NutSolubility, t); }
inline std::string proteinHint(const std::string& t) { return nutrientHint(NutProtein, t); }
inline std::string fatHint(const std::string& t) { return nutrientHint(NutFat, t); }
inline std::string carbsHint(const std::string& t) { return nutrientHint(NutCarbs, t); }

// A slot gets its hint when its total has reached the threshold. Thresholds are
// whole numbers; the hint quotes the stored text. Throws ConversionError.
HintResult evaluateHints(const MixTotals& totals, const HintSettings& settings);

}  // namespace tz
