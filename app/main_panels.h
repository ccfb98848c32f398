#pragma once
// The main window's two sliding panels (the ingredient picker and the tips
// panel) and the timers that move them and rotate the hints.
#include <string>

#include "mix/mix_summary.h"
#include "platform/controls.h"

namespace tz {

inline constexpr Rgb kCream = rgb(255, 251, 240);
inline constexpr Rgb kTipsRed = rgb(164, 9, 9);
inline constexpr Rgb kWhite = rgb(255, 255, 255);

// Where a panel slides to; see slideStep.
struct SlideState {
    bool open = false;
    int value = 0;
};

// One tick of the slide animation from top with the panel's slide state.
int slideStep(int top, const SlideState& slide);

class SlidePanels {
public:
    bool pnl_tipsVisible = false;
    int pnl_tipsTop = 0;
    Rgb pnl_tipsColor = kCream;
    Rgb lbl_tipsColor = kWhite;
    std::string lbl_tips;
    int pnl_scaleTop = 581;
    SlideState scaleSlide{false, 581};
    SlideState tipsSlide{false, -40};
    Timer Timer1{true, 20};
    Timer Timer2{true, 20};
    Timer Timer3{false, 4000};

    // Changing a slide wakes Timer1, which sleeps while both panels rest.
    void setScaleSlide(bool open, int value);
    void setTipsSlide(int value);
    // Timer1: both panels a step on.
    void slide();
    // Timer2: the next hint of the summary's slots, if any, into the panel.
    void showNextHint(MixSummary& summary);
    // Timer3: the hint's display ends.
    void endHint();
    // The rotation sleeps while no slot holds a hint.
    bool rotating(const MixSummary& summary) const;
    // The drawing pass evaluated the hints: the panel shows them in red.
    void hintsEvaluated();

private:
    void updateTimer1();
};

}  // namespace tz
