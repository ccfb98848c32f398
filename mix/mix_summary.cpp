#include "mix/mix_summary.h"

#include <algorithm>

#include "mix/hints.h"
#include "platform/errors.h"
#include "platform/numbers.h"
#include "platform/text.h"

namespace tz {

namespace {

constexpr const char* kInvalidLabel = txMark("Fehler ");

// Clamped before rounding: a share sum too large for a whole number is a full bar.
int barPosition(double total) {
    return static_cast<int>(roundComputed(std::clamp(total, 0.0, 100.0)));
}

}  // namespace

ProgressBar& MixSummary::nutrientBar(int nutrient) {
    // In the order of the nutrient table.
    static constexpr ProgressBar MixSummary::*kNamed[] = {
        &MixSummary::pb_protein, &MixSummary::pb_fett, &MixSummary::pb_khd, &MixSummary::pb_h2o};
    if (nutrient < 4) return this->*kNamed[nutrient];
    return pb_further.at(static_cast<std::size_t>(nutrient - 4));
}

std::string& MixSummary::nutrientLabel(int nutrient) {
    static constexpr std::string MixSummary::*kNamed[] = {
        &MixSummary::lbl_prot_prozent, &MixSummary::lbl_fett_prozent, &MixSummary::lbl_khd_prozent,
        &MixSummary::lbl_h2o_prozent};
    if (nutrient < 4) return this->*kNamed[nutrient];
    return lbl_further_prozent.at(static_cast<std::size_t>(nutrient - 4));
}

void MixSummary::showTotals(const Locale& loc) {
    const MixTotals& t = totals;
    pb_prozent.position = barPosition(t.shareSum);
    lbl_prozent_prozent = formatGeneral(t.shareSum, loc) + "% ";
    pb_preis.position = 0;
    lbl_preis_preis = formatFixed2(static_cast<double>(t.pricePerKg), loc) + " € ";
    for (int k = 0; k < kNutrientCount; ++k) {
        nutrientBar(k).position = barPosition(t.percent(k));
        nutrientLabel(k) = formatGeneral(t.percent(k), loc) + "% ";
    }
}

// A pass whose cells did not convert has no totals; the box must not show stale ones.
void MixSummary::showInvalidTotals() {
    totals = MixTotals{};
    for (ProgressBar* bar : {&pb_prozent, &pb_preis}) bar->position = 0;
    for (std::string* label : {&lbl_prozent_prozent, &lbl_preis_preis}) *label = tx(kInvalidLabel);
    for (int k = 0; k < kNutrientCount; ++k) {
        nutrientBar(k).position = 0;
        nutrientLabel(k) = tx(kInvalidLabel);
    }
}

bool MixSummary::evaluateTips(const Settings& settings, int& slide) {
    slide = kTipsOut;
    HintSettings hs;
    hs.tips = settings.tips();
    if (!settings.hintsOn()) return false;
    // Read in the rows of the threshold grid, as the hints are given.
    for (int k : kNutrientsByThresholdRow)
        hs.threshold(k) = settings.hintThreshold(static_cast<Nutrient>(k));
    const HintResult hints = evaluateHints(totals, hs);
    for (std::size_t i = 0; i < hints.slots.size(); ++i) TipTexts[i + 1] = hints.slots[i];
    slide = hints.slideValue;
    return true;
}

// The pass must keep the window working whatever the cells hold.
SummaryPass MixSummary::update(const RecipeGrid& grid, bool roll, const Settings& settings,
                               const Locale& locale, const std::string* shownThisChange) {
    SummaryPass pass;
    bool boxDone = false;
    try {
        const std::string rollService = roll ? settings.rollServiceForTotals() : std::string("0");
        totals = computeMixTotals(grid, roll, rollService, locale);
        showTotals(locale);
        totalsValid = true;
        boxDone = true;
        int slide = kTipsOut;
        pass.hintsEvaluated = evaluateTips(settings, slide);
        pass.tipsSlide = slide;
        lastPassError.clear();
    } catch (const AppError& e) {
        if (!boxDone) {
            totalsValid = false;
            showInvalidTotals();
        }
        // No hints from a pass that failed.
        pass.tipsSlide = kTipsOut;
        pass.hintsEvaluated = false;
        const std::string text = e.what();
        if (shownThisChange) {
            // At most one message per keystroke; a different error waits for the next pass.
            if (text == *shownThisChange) lastPassError = text;
        } else if (text != lastPassError) {
            lastPassError = text;
            pass.message = text;
        }
    }
    return pass;
}

}  // namespace tz
