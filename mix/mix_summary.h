#pragma once
// The "Kalkulation" box and the hint slots, computed from the recipe grid.
#include <array>
#include <string>

#include "mix/mix_totals.h"
#include "mix/recipe_grid.h"
#include "platform/controls.h"
#include "platform/locale.h"
#include "platform/nutrients.h"
#include "platform/settings.h"

namespace tz {

// The tips panel's position while no hint is up: out of sight.
inline constexpr int kTipsOut = -40;

// What one pass leaves for the window besides the box.
struct SummaryPass {
    int tipsSlide = kTipsOut;     // where the tips panel goes: 5 with a hint, -40 without
    bool hintsEvaluated = false;  // the hints ran; the panel takes its hint colours
    std::string message;          // an error to show the user now, empty when none
};

class MixSummary {
public:
    // Recomputes totals, box and hint slots from the grid. A conversion or
    // arithmetic error is shown once per distinct text, not on every pass;
    // shownThisChange is the error the caller already showed for the same change.
    SummaryPass update(const RecipeGrid& grid, bool roll, const Settings& settings,
                       const Locale& locale, const std::string* shownThisChange = nullptr);

    MixTotals totals;
    // False after a pass whose cells did not convert; the box then says so.
    bool totalsValid = true;
    std::string lastPassError;

    ProgressBar pb_prozent, pb_protein, pb_fett, pb_khd, pb_h2o, pb_preis;
    std::string lbl_prozent_prozent = "80% ";
    std::string lbl_prot_prozent = "80% ";
    std::string lbl_fett_prozent = "80% ";
    std::string lbl_khd_prozent = "80% ";
    std::string lbl_h2o_prozent = "80% ";
    std::string lbl_preis_preis = "0,00 € ";
    // The box lines of nutrients past the four named ones.
    std::array<ProgressBar, kNutrientCount - 4> pb_further;
    std::array<std::string, kNutrientCount - 4> lbl_further_prozent;

    // The box line of one nutrient, in table order.
    ProgressBar& nutrientBar(int nutrient);
    std::string& nutrientLabel(int nutrient);

    std::array<std::string, kNutrientCount + 1> TipTexts;  // slots 1..kNutrientCount
    int TipIndex = 1;

private:
    void showTotals(const Locale& locale);
    void showInvalidTotals();
    // Fills the hint slots; false when hints are switched off.
    bool evaluateTips(const Settings& settings, int& slide);
};

}  // namespace tz
