#pragma once
// Nutrient hints: which of the four slots get a text for the current totals.
#include <array>
#include <string>

#include "mix/mix_totals.h"

namespace tz {

// The settings texts as stored; the defaults are the ones the evaluation uses
// when a key is absent.
struct HintSettings {
    std::string tips = "0";
    std::string h2o = "20";
    std::string protein = "40";
    std::string fett = "10";
    std::string khd = "50";
};

struct HintResult {
    bool evaluated = false;            // false when tips is exactly "0"
    std::array<std::string, 4> slots;  // 0: H2O, 1: protein, 2: fat, 3: carbohydrates
    int slideValue = -40;              // tips panel: 5 with a hint, -40 without
};

std::string h2oHint(const std::string& threshold);
std::string proteinHint(const std::string& threshold);
std::string fatHint(const std::string& threshold);
std::string carbsHint(const std::string& threshold);

// A slot gets its hint when its total has reached the threshold. Thresholds are
// whole numbers; the hint quotes the stored text. Throws ConversionError.
HintResult evaluateHints(const MixTotals& totals, const HintSettings& settings);

}  // namespace tz
