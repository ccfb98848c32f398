#include "app/window_links.h"

#include <array>
#include <functional>

#include "app/interface_language.h"
#include "mix/calculation.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "windows/calc.h"
#include "windows/options.h"
#include "windows/over.h"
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

template <std::size_t N, class Read>
void loadGrid(OptionsGrid& grid, const std::array<int, N>& nutrients, Read read) {
    grid.writeLabels();
    for (std::size_t i = 0; i < N; ++i)
        grid.setValue(static_cast<int>(i) + 1, read(static_cast<Nutrient>(nutrients[i])));
}

}  // namespace

WindowLinks::WindowLinks(const RecipeEditing& editing, Settings& settings, const Locale& locale,
                         Ui& ui)
    : editing_(editing), settings_(settings), locale_(locale), ui_(ui) {}

void WindowLinks::showDetails() {
    // The sheets show the logo the options window keeps hidden.
    frm_calc->Image1.hasLogo = frm_options->Image1.hasLogo;
    frm_print->Image1.hasLogo = frm_options->Image1.hasLogo;
    // Pending redraws keep the totals current.
    ui_.processEvents();

    const CalculationInputs in{editing_.inputs(), frm_options->edt_faktor.text};
    // Built whole before anything is shown, so a bad number changes nothing.
    const CalculationReport report =
        buildCalculationReport(in, calculationSettingsOf(settings_), locale_);

    const int rows = in.grid->rowCount();
    frm_calc->Fill(report, rows);
    frm_print->Fill(report, rows);
    ui_.windowChanged(*frm_calc);
    ui_.windowChanged(*frm_print);
    ui_.processEvents();
    ui_.showModal(*frm_calc);
}

AfterSettings WindowLinks::showOptions() {
    if (frm_options == nullptr) return AfterSettings::Nothing;
    Tfrm_options& options = *frm_options;
    Settings& s = settings_;

    options.lbl_version = kProgramTitle + s.version();
    options.lbl_db = s.databaseFile();
    options.edt_db.text = fileNamePart(options.lbl_db);
    // A switch that is no Boolean stops here, before the window shows.
    options.chk_tips.checked = parseBool(s.tips(), locale_);
    loadGrid(options.HinweisGrid, kNutrientsByThresholdRow,
             [&s](Nutrient k) { return s.optionsThreshold(k); });
    options.chk_ei.checked = parseBool(s.eggCalc(), locale_);
    loadGrid(options.eigrid, kNutrientsByEggRow, [&s](Nutrient k) { return s.eggValue(k); });
    options.edt_roll.text = s.rollServiceForOptions();
    options.edt_faktor.text = s.boilieFactor();

    // A value the window could not store on closing is thrown from here and
    // stops the round trip.
    ui_.showModal(options);

    // The same file named another way (relative, or by the old name without its
    // folder) is no change of the database.
    const std::string oldPath = s.databasePath();
    s.setDatabaseFile(options.lbl_db);
    s.setTips(options.chk_tips.checked);
    s.setEggCalc(options.chk_ei.checked);

    if (!sameFilePath(s.databasePath(), oldPath) &&
        ui_.message(tx(kRestartWarning), MsgType::Warning, MsgButtons::OkAbort) == MsgResult::Ok) {
        return AfterSettings::Restart;
    }
    // The drawing pass reads the thresholds and the tips switch again.
    return AfterSettings::Redraw;
}

AfterSettings WindowLinks::chooseLanguage(Language language) {
    // Stored at once, as the options are: a restart declined now still brings it next time.
    storeLanguage(settings_, language);
    // The texts are chosen once at start; only a restart changes the language spoken.
    if (language == currentLanguage()) return AfterSettings::Nothing;
    if (ui_.message(tx(kRestartWarning), MsgType::Warning, MsgButtons::OkAbort) != MsgResult::Ok)
        return AfterSettings::Nothing;
    return AfterSettings::Restart;
}

Language WindowLinks::chosenLanguage() const {
    return storedLanguage(settings_).value_or(currentLanguage());
}

void WindowLinks::showAbout() {
    if (frm_over != nullptr) ui_.showModal(*frm_over);
}

}  // namespace tz
