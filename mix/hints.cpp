/*
 * Compares each nutrient's total with its stored threshold and fills a hint slot where the total
 * has reached it. Switching tips off returns before any threshold is converted, so a bad text then
 * does no harm.
 */
#include "mix/hints.h"

#include "platform/errors.h"
#include "platform/numbers.h"
#include "platform/text.h"

namespace tz {

std::string& HintSettings::threshold(int nutrient) {
    // In the order of the nutrient table.
    static constexpr std::string HintSettings::*kNamed[] = {
        &HintSettings::protein, &HintSettings::fett, &HintSettings::khd, &HintSettings::h2o};
    if (nutrient < 4) return this->*kNamed[nutrient];
    return further.at(static_cast<std::size_t>(nutrient - 4));
}

std::string nutrientHint(int nutrient, const std::string& threshold) {
    return txFill(tx(nutrientInfo(nutrient).hint), {threshold});
}

HintResult evaluateHints(const MixTotals& totals, const HintSettings& settings) {
    HintResult result;
    if (settings.tips == "0") return result;
    result.evaluated = true;
    for (std::size_t i = 0; i < result.slots.size(); ++i) {
        // Slots follow the threshold grid's rows, while totals and settings use the nutrient
        // table's index.
        const int k = kNutrientsByThresholdRow[i];
        const std::string& text = settings.threshold(k);
        const double threshold = parseInt(text);
        // Equality counts as reached: a threshold of 30 gives a hint at 30.0 but not at 29.9.
        if (threshold > totals.percent(k)) continue;
        result.slots[i] = nutrientHint(k, text);
        result.slideValue = 5;
    }
    return result;
}

}  // namespace tz
