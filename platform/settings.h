#pragma once
// The settings file options.ini in the program folder, and every key in it. The
// file stays the channel between the windows: each read sees the last write
// (IniFile serves reads from memory and writes through at once). Values stay
// the text that is stored; readers convert them at the moment of use.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ini.h"
#include "platform/nutrients.h"

namespace tz {

// The single keys of options.ini; the recent files (history, datei1..datei10)
// are numbered and have their own accessors.
enum class SettingKey {
    Version,       // [version] ver: text after "Tandorix-Zorezorire v"; nothing writes it
    Database,      // [datenbank] datei: the default database, absolute or relative to the program
                   // folder
    Reload,        // [datenbank] reload: "1" asks the picker to read the database again
    Tips,          // [options] tips: hints on "-1", off "0"
    H2o,           // [options] h2o: threshold in percent, as are the next three
    Protein,       // [options] protein
    Fett,          // [options] fett
    Khd,           // [options] khd
    EggCalc,       // [options] eicalc: eggs count in the nutrients "-1", or not "0"
    EggProtein,    // [options] eiprotein: grams in one egg, as are the next two
    EggKhd,        // [options] eikhd
    EggFett,       // [options] eifett
    RollService,   // [options] rollservice: euro per kilogram of mix
    BoilieFactor,  // [options] boiliefaktor: kilograms of boilies per kilogram of mix
};

// The threshold rows and the egg rows of the options window, in row order.
inline constexpr std::array<SettingKey, 4> kThresholdSettings{SettingKey::H2o, SettingKey::Protein,
                                                              SettingKey::Fett, SettingKey::Khd};
inline constexpr std::array<SettingKey, 3> kEggSettings{SettingKey::EggProtein, SettingKey::EggKhd,
                                                        SettingKey::EggFett};

// The database file a datei value names: an absolute path as it stands, a
// relative one in the program folder. When no file is there, a file of the same
// name in the program folder's Datenbank folder is taken (older settings name
// the bundled database without its folder); when neither exists, the path as
// named. A blank value names no file ("").
std::string resolveDatabasePath(const std::string& programFolder, const std::string& datei);

// Whether two paths name one file: compared after resolving "." and "..", and
// symbolic links as far as the path exists.
bool sameFilePath(const std::string& a, const std::string& b);

class Settings {
public:
    static constexpr int kRecentSlots = 10;

    // programFolder ends with its separator; the file is programFolder + "options.ini".
    explicit Settings(std::string programFolder);

    const std::string& programFolder() const { return programFolder_; }
    const std::string& path() const { return ini_.path(); }

    // ---- any single key ----
    // The stored text, nothing when the file, section or key is missing.
    std::optional<std::string> stored(SettingKey key) const;
    // Writes at once. Throws FileWriteError ("In %s kann nicht geschrieben werden")
    // or IniValueError; the file is then unchanged.
    void store(SettingKey key, const std::string& value);

    // ---- what each reader reads, with that reader's default ----
    // Most keys have one default for every reader. Where readers differ, each
    // has its own accessor here, side by side:
    //   thresholds:  hints 20 / 40 / 10 / 50        options window "0"
    //   rollservice: mix totals "0"                  options window "2,89"
    //   tips:        hints on unless exactly "0"     panel shown only for exactly "-1"
    std::string version() const;                            // ""
    std::string databaseFile() const;                       // "", as stored
    std::string databasePath() const;                       // datei resolved (resolveDatabasePath)
    bool reloadRequested() const;                           // reload is exactly "1"; missing is "0"
    std::string tips() const;                               // "0"
    bool hintsOn() const;                                   // hint evaluation
    bool tipsPanelOn() const;                               // picker opening, mix loading
    std::string hintThreshold(SettingKey threshold) const;  // 20 / 40 / 10 / 50
    std::string optionsThreshold(SettingKey threshold) const;  // "0"
    std::string eggCalc() const;                               // "0"
    std::string eggValue(SettingKey egg) const;                // "0"
    // The same per row of the nutrient table; a nutrient without an egg key has "0".
    std::string hintThreshold(Nutrient nutrient) const;     // its default threshold
    std::string optionsThreshold(Nutrient nutrient) const;  // "0"
    std::string eggValue(Nutrient nutrient) const;          // "0"
    void storeThreshold(Nutrient nutrient, const std::string& value);
    void storeEggValue(Nutrient nutrient, const std::string& value);
    std::string rollServiceForTotals() const;   // "0"
    std::string rollServiceForOptions() const;  // "2,89"
    std::string boilieFactor() const;           // "1,5"

    // ---- the current database ----
    // The file the picker and the editor work on: datei resolved when the program
    // means to follow the setting (start, a requested reload, the editor opening or
    // closing) and kept in between, so the windows ask here and name one file.
    // A datei stored from the options window only takes effect at such a moment;
    // databasePath() is what the setting names now.
    const std::string& currentDatabase() const { return currentDatabase_; }
    const std::string& resolveCurrentDatabase();

    // ---- what the writers write ----
    void setDatabaseFile(const std::string& datei);
    void setReloadRequested(bool reload);  // "1" / "0"
    void setTips(bool on);                 // "-1" / "0"
    void setEggCalc(bool on);              // "-1" / "0"

    // ---- recent mix files: history, datei1 (most recent) .. datei10 ----
    // The stored text of slot 1..10, nothing when the key is missing.
    std::optional<std::string> recentFile(int slot) const;
    void setRecentFile(int slot, const std::string& path);

    // ---- sections of other features (e.g. "profil_Winter") ----
    // The program's own sections (version, datenbank, options, history) are not
    // reachable this way; naming one is a programming error (std::invalid_argument).
    // Sections whose name starts with prefix (letter case ignored), in file order.
    std::vector<std::string> extraSections(std::string_view prefix) const;
    std::vector<std::string> extraKeys(const std::string& section) const;
    std::optional<std::string> extraValue(const std::string& section, const std::string& key) const;
    void setExtraValue(const std::string& section, const std::string& key,
                       const std::string& value);
    // Removes the section with its keys; a missing one is no error.
    void removeExtraSection(const std::string& section);

private:
    std::string read(SettingKey key, const std::string& defaultValue) const;
    std::string readOption(const char* key, const std::string& defaultValue) const;

    std::string programFolder_;
    IniFile ini_;
    std::string currentDatabase_;
};

}  // namespace tz
