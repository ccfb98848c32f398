/*
 * Moves the two panels by a repeated small step and lets stored hints take turns in the tips
 * label. The slide setters store a target and wake Timer1; slide then moves both tops until a
 * further step would change neither. Timer2 and Timer3 hand over to each other: showing a hint
 * stops the search, and endHint starts it again.
 */
#include "app/main_panels.h"

#include "platform/numbers.h"

namespace tz {

int slideStep(int top, const SlideState& slide) {
    // Closed, a panel comes to rest at value itself: 581 with value 581 gives 465 + 116 = 581.
    // Open, it settles near a third of value: from 581 the first steps lead to 465, then 384.
    const double t = top;
    const double v = slide.value;
    if (slide.open) {
        return static_cast<int>(roundHalfEven(0.1 * (v - t)) + roundHalfEven(0.8 * t));
    }
    return static_cast<int>(roundHalfEven(0.8 * t) + roundHalfEven(0.1 * (t + v)));
}

void SlidePanels::setScaleSlide(bool open, int value) {
    scaleSlide = SlideState{open, value};
    updateTimer1();
}

void SlidePanels::setTipsSlide(int value) {
    tipsSlide = SlideState{false, value};
    updateTimer1();
}

void SlidePanels::updateTimer1() {
    // Sleep while both panels rest; any change of where they go wakes the animation.
    Timer1.enabled = slideStep(pnl_scaleTop, scaleSlide) != pnl_scaleTop ||
                     slideStep(pnl_tipsTop, tipsSlide) != pnl_tipsTop;
}

void SlidePanels::slide() {
    pnl_scaleTop = slideStep(pnl_scaleTop, scaleSlide);
    pnl_tipsTop = slideStep(pnl_tipsTop, tipsSlide);
    // Pending events run between ticks in the view's own event loop.
    updateTimer1();
}

bool SlidePanels::rotating(const MixSummary& summary) const {
    if (!Timer2.enabled) return false;
    for (int slot = 1; slot <= kNutrientCount; ++slot) {
        if (!summary.TipTexts[static_cast<std::size_t>(slot)].empty()) return true;
    }
    return false;
}

void SlidePanels::showNextHint(MixSummary& summary) {
    // Past the last slot a tick only wraps the index; the search resumes at slot 1 on the next
    // one.
    if (summary.TipIndex > kNutrientCount) {
        summary.TipIndex = 1;
        return;
    }
    const std::string& text = summary.TipTexts[static_cast<std::size_t>(summary.TipIndex)];
    if (!text.empty()) {
        lbl_tips = text;
        Timer2.enabled = false;
        Timer3.enabled = true;
    }
    ++summary.TipIndex;
}

void SlidePanels::endHint() {
    Timer2.enabled = true;
    Timer3.enabled = false;
    lbl_tips.clear();
}

void SlidePanels::hintsEvaluated() {
    pnl_tipsColor = kTipsRed;
    lbl_tipsColor = kWhite;
}

}  // namespace tz
