#include "mix/hints.h"

#include "platform/numbers.h"

namespace tz {

namespace {

const std::string kTail = "% nicht überschreiten!";

}  // namespace

std::string h2oHint(const std::string& threshold) {
    return "!!! Hinweis(H2O): Die Löslichkeit sollte " + threshold + kTail;
}
std::string proteinHint(const std::string& threshold) {
    return "!!! Hinweis(Protein): Der Proteinanteil sollte " + threshold + kTail;
}
std::string fatHint(const std::string& threshold) {
    return "!!! Hinweis(Fett): Der Fettanteil sollte " + threshold + kTail;
}
std::string carbsHint(const std::string& threshold) {
    return "!!! Hinweis(Khd): Der Kohlenhydratanteil sollte " + threshold + kTail;
}

HintResult evaluateHints(const MixTotals& totals, const HintSettings& settings) {
    HintResult result;
    if (settings.tips == "0") return result;
    result.evaluated = true;
    struct Slot {
        double total;
        const std::string& threshold;
        std::string (*hint)(const std::string&);
    };
    const std::array<Slot, 4> slots{{{totals.solubilityPercent, settings.h2o, h2oHint},
                                     {totals.proteinPercent, settings.protein, proteinHint},
                                     {totals.fatPercent, settings.fett, fatHint},
                                     {totals.carbohydratePercent, settings.khd, carbsHint}}};
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const double threshold = parseInt(slots[i].threshold);
        if (threshold > slots[i].total) continue;
        result.slots[i] = slots[i].hint(slots[i].threshold);
        result.slideValue = 5;
    }
    return result;
}

}  // namespace tz
