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

void MixSummary::showTotals(const Locale& loc) {
    const MixTotals& t = totals;
    pb_prozent.position = barPosition(t.shareSum);
    lbl_prozent_prozent = formatGeneral(t.shareSum, loc) + "% ";
    pb_preis.position = 0;
    lbl_preis_preis = formatFixed2(static_cast<double>(t.pricePerKg), loc) + " € ";
    pb_protein.position = barPosition(t.proteinPercent);
    lbl_prot_prozent = formatGeneral(t.proteinPercent, loc) + "% ";
    pb_fett.position = barPosition(t.fatPercent);
    lbl_fett_prozent = formatGeneral(t.fatPercent, loc) + "% ";
    pb_khd.position = barPosition(t.carbohydratePercent);
    lbl_khd_prozent = formatGeneral(t.carbohydratePercent, loc) + "% ";
    pb_h2o.position = barPosition(t.solubilityPercent);
    lbl_h2o_prozent = formatGeneral(t.solubilityPercent, loc) + "% ";
}

// A pass whose cells did not convert has no totals; the box must not show stale ones.
void MixSummary::showInvalidTotals() {
    totals = MixTotals{};
    for (ProgressBar* bar : {&pb_prozent, &pb_preis, &pb_protein, &pb_fett, &pb_khd, &pb_h2o})
        bar->position = 0;
    for (std::string* label : {&lbl_prozent_prozent, &lbl_preis_preis, &lbl_prot_prozent,
                               &lbl_fett_prozent, &lbl_khd_prozent, &lbl_h2o_prozent})
        *label = tx(kInvalidLabel);
}

bool MixSummary::evaluateTips(const Settings& settings, int& slide) {
    slide = kTipsOut;
    HintSettings hs;
    hs.tips = settings.tips();
    if (!settings.hintsOn()) return false;
    hs.h2o = settings.hintThreshold(SettingKey::H2o);
    hs.protein = settings.hintThreshold(SettingKey::Protein);
    hs.fett = settings.hintThreshold(SettingKey::Fett);
    hs.khd = settings.hintThreshold(SettingKey::Khd);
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
