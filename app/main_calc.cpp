#include "app/main.h"
#include "mix/calculation.h"
#include "windows/calc.h"
#include "windows/options.h"
#include "windows/print.h"

namespace tz {

namespace {

CalculationSettings calculationSettingsOf(const Settings& s) {
    CalculationSettings out;
    out.version = [&s] { return s.version(); };
    out.eggCalc = [&s] { return s.eggCalc(); };
    for (int k = 0; k < kNutrientCount; ++k) {
        if (std::function<std::string()>* reader = out.egg(k))
            *reader = [&s, k] { return s.eggValue(static_cast<Nutrient>(k)); };
    }
    return out;
}

}  // namespace

void Tfrm_main::btn_calcClick() {
    // The sheets show the logo the options window keeps hidden.
    frm_calc->Image1.hasLogo = frm_options->Image1.hasLogo;
    frm_print->Image1.hasLogo = frm_options->Image1.hasLogo;
    // Pending redraws keep the totals current.
    ui().processEvents();

    const CalculationInputs in{mixInputs(), frm_options->edt_faktor.text};
    // Built whole before anything is shown, so a bad number changes nothing.
    const CalculationReport report =
        buildCalculationReport(in, calculationSettingsOf(settings()), locale());

    const int rows = StringGrid1.rowCount();
    frm_calc->Fill(report, rows);
    frm_print->Fill(report, rows);
    ui().windowChanged(*frm_calc);
    ui().windowChanged(*frm_print);
    ui().processEvents();
    ui().showModal(*frm_calc);
}

MixInputs Tfrm_main::mixInputs() {
    MixInputs in{mixHeader(), &StringGrid1, {}};
    // A pass whose cells did not convert left no totals; converting them again
    // raises that cell's error here, so nothing is built from invalid totals.
    in.totals = summary.totalsValid ? summary.totals
                                    : computeMixTotals(StringGrid1, chk_roll.checked,
                                                       settings().rollServiceForTotals(), locale());
    return in;
}

}  // namespace tz
