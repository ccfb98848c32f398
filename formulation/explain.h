#pragma once
// The optimiser's findings in words, in the language chosen: every sentence
// the optimiser shows is made here from the data the solver found.
#include <initializer_list>
#include <string>
#include <vector>

#include "formulation/findings.h"
#include "formulation/optimizer.h"
#include "platform/locale.h"

namespace tz {

// A nutrient's name as the optimiser shows it.
const char* nutrientName(int nutrient);
// "Protein min 40 %".
std::string targetInWords(const TargetRef& target);
// "Heringsmehl höchstens 30 %", or the target.
std::string boundInWords(const BoundRef& bound, const Locale& locale);
// "Protein min 40 %: wahrer Gehalt 39,988 %, 0,012 Prozentpunkte zu wenig".
std::string missInWords(const Miss& miss, const Locale& locale);
std::vector<std::string> missesInWords(const std::vector<Miss>& misses, const Locale& locale);

// Fills the answer's texts from its findings: the sentence, the misses, the
// conflict, the reachable ranges, the roles and the shadow prices.
void putInWords(MixAnswer& answer, const Locale& locale);

// The window's headline: what was found, or how far a stopped search came
// (cause is read only for a stopped search; timeLimit as the user typed it).
std::string headline(const MixAnswer& answer, StopCause cause, const std::string& timeLimit,
                     const Locale& locale);
// The price and, for a one-decimal mix, each nutrient on both measures.
std::vector<std::string> figureLines(const MixAnswer& answer, const Locale& locale);

}  // namespace tz
