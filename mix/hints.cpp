#include "mix/hints.h"

#include "platform/numbers.h"
#include "platform/text.h"

namespace tz {

std::string h2oHint(const std::string& threshold) {
    return txFill(tx("!!! Hinweis(H2O): Die Löslichkeit sollte %1% nicht überschreiten!"),
                  {threshold});
}
std::string proteinHint(const std::string& threshold) {
    return txFill(tx("!!! Hinweis(Protein): Der Proteinanteil sollte %1% nicht überschreiten!"),
                  {threshold});
}
std::string fatHint(const std::string& threshold) {
    return txFill(tx("!!! Hinweis(Fett): Der Fettanteil sollte %1% nicht überschreiten!"),
                  {threshold});
}
std::string carbsHint(const std::string& threshold) {
    return txFill(tx("!!! Hinweis(Khd): Der Kohlenhydratanteil sollte %1% nicht überschreiten!"),
                  {threshold});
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
