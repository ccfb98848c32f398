// "Einstellungen" → "Optionen": fills the options window from the settings, shows
// it, stores what the main window owns and offers a restart for a new database.
#include "app/main.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "windows/options.h"

namespace tz {

namespace {

constexpr const char* kRestartWarning =
    "Sie haben Änderungen der Einstellungen vorgenommen.\r\n"
    "Um diese Änderung zu übernehmen muss das Programm neu gestartet werden!";

template <std::size_t N>
void loadGrid(OptionsGrid& grid, const std::array<const char*, N>& keys, const IniFile& settings) {
    grid.writeLabels();
    for (std::size_t i = 0; i < N; ++i) {
        grid.setValue(static_cast<int>(i) + 1, settings.readString("options", keys[i], "0"));
    }
}

}  // namespace

void Tfrm_main::Optionen1Click() {
    if (frm_options == nullptr) return;
    Tfrm_options& options = *frm_options;
    IniFile& ini = settings();

    options.lbl_version = kProgramTitle + ini.readString("version", "ver", "");
    options.lbl_db = ini.readString("datenbank", "datei", "");
    options.edt_db.text = fileNamePart(options.lbl_db);
    // A switch that is no Boolean stops here, before the window shows.
    options.chk_tips.checked = parseBool(ini.readString("options", "tips", "0"), locale());
    loadGrid(options.HinweisGrid, kThresholdKeys, ini);
    options.chk_ei.checked = parseBool(ini.readString("options", "eicalc", "0"), locale());
    loadGrid(options.eigrid, kEggKeys, ini);
    options.edt_roll.text = ini.readString("options", "rollservice", "2,89");
    options.edt_faktor.text = ini.readString("options", "boiliefaktor", "1,5");

    ui().showModal(options);
    // A value the window could not store stops the round trip here.
    options.rethrowCloseError();

    const std::string oldPath = ini.readString("datenbank", "datei", "");
    ini.writeString("datenbank", "datei", options.lbl_db);
    ini.writeString("options", "tips", boolToText(options.chk_tips.checked));
    ini.writeString("options", "eicalc", boolToText(options.chk_ei.checked));

    if (ini.readString("datenbank", "datei", "") != oldPath) {
        if (ui().message(kRestartWarning, MsgType::Warning, MsgButtons::OkAbort) == MsgResult::Ok) {
            if (!FormCloseQuery()) return;
            ui().startNewInstance();
            Beenden1Click();
            return;
        }
    }
    // The drawing pass reads the thresholds and the tips switch again.
    StringGrid1DrawCell();
}

}  // namespace tz
