// "Einstellungen" → "Optionen": fills the options window from the settings, shows
// it, stores what the main window owns and offers a restart for a new database;
// "Einstellungen" → "Sprache": the interface language, also after a restart.
#include "app/interface_language.h"
#include "app/main.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "windows/options.h"

namespace tz {

namespace {

template <std::size_t N, class Read>
void loadGrid(OptionsGrid& grid, const std::array<int, N>& nutrients, Read read) {
    grid.writeLabels();
    for (std::size_t i = 0; i < N; ++i)
        grid.setValue(static_cast<int>(i) + 1, read(static_cast<Nutrient>(nutrients[i])));
}

}  // namespace

void Tfrm_main::Optionen1Click() {
    if (frm_options == nullptr) return;
    Tfrm_options& options = *frm_options;
    Settings& s = settings();

    options.lbl_version = kProgramTitle + s.version();
    options.lbl_db = s.databaseFile();
    options.edt_db.text = fileNamePart(options.lbl_db);
    // A switch that is no Boolean stops here, before the window shows.
    options.chk_tips.checked = parseBool(s.tips(), locale());
    loadGrid(options.HinweisGrid, kNutrientsByThresholdRow,
             [&s](Nutrient k) { return s.optionsThreshold(k); });
    options.chk_ei.checked = parseBool(s.eggCalc(), locale());
    loadGrid(options.eigrid, kNutrientsByEggRow, [&s](Nutrient k) { return s.eggValue(k); });
    options.edt_roll.text = s.rollServiceForOptions();
    options.edt_faktor.text = s.boilieFactor();

    // A value the window could not store on closing is thrown from here and
    // stops the round trip.
    ui().showModal(options);

    // The same file named another way (relative, or by the old name without its
    // folder) is no change of the database.
    const std::string oldPath = s.databasePath();
    s.setDatabaseFile(options.lbl_db);
    s.setTips(options.chk_tips.checked);
    s.setEggCalc(options.chk_ei.checked);

    if (!sameFilePath(s.databasePath(), oldPath)) {
        if (ui().message(tx(kRestartWarning), MsgType::Warning, MsgButtons::OkAbort) ==
            MsgResult::Ok) {
            if (!FormCloseQuery()) return;
            ui().startNewInstance();
            Beenden1Click();
            return;
        }
    }
    // The drawing pass reads the thresholds and the tips switch again.
    StringGrid1DrawCell();
}

void Tfrm_main::Deutsch1Click() { switchLanguage(Language::German); }

void Tfrm_main::English1Click() { switchLanguage(Language::English); }

Language Tfrm_main::chosenLanguage() const {
    return storedLanguage(settings_).value_or(currentLanguage());
}

void Tfrm_main::switchLanguage(Language language) {
    // Stored at once, as the options are: a restart declined now still brings it next time.
    storeLanguage(settings(), language);
    // The texts are chosen once at start; only a restart changes the language spoken.
    if (language == currentLanguage()) return;
    if (ui().message(tx(kRestartWarning), MsgType::Warning, MsgButtons::OkAbort) != MsgResult::Ok)
        return;
    if (!FormCloseQuery()) return;
    ui().startNewInstance();
    Beenden1Click();
}

}  // namespace tz
