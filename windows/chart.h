#pragma once
// The picture of a calculated mix: each ingredient's share of the mix and the
// nutrients against the thresholds the hints use.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "mix/calculation.h"
#include "platform/locale.h"
#include "platform/nutrients.h"

namespace tz {

struct ShareBar {
    std::string label;      // "1 Fischmehl"
    double percent = 0;     // of the whole mix
    std::string valueText;  // "12,5 %"
};

struct NutrientBar {
    std::string name;              // "Protein"
    std::int64_t value = 0;        // the gauge value, unclamped
    std::optional<int> threshold;  // none when the setting does not convert
    std::string thresholdText;     // as stored
    bool reached = false;          // the hint would be given
};

struct MixChart {
    std::string title;  // "Zusammensetzung: <mix name>"
    std::vector<ShareBar> shares;
    std::array<NutrientBar, kNutrientCount> nutrients;  // in the order of the nutrient table
};

// The hint thresholds as stored in the settings, in the order of the nutrient table.
using NutrientThresholds = std::array<std::string, kNutrientCount>;
inline const NutrientThresholds kDefaultThresholds = [] {
    NutrientThresholds defaults;
    for (int k = 0; k < kNutrientCount; ++k)
        defaults[static_cast<std::size_t>(k)] = nutrientInfo(k).defaultThreshold;
    return defaults;
}();

// The shares follow from the grams of the report's rows, so they describe the
// mix as it is weighed out; rows without grams give no bar.
MixChart buildMixChart(const CalculationReport& report, const NutrientThresholds& thresholds,
                       const Locale& locale);

// The mix name behind the report's "Mixname\t: " line, in either language.
std::string mixNameOf(const CalculationReport& report);

}  // namespace tz
