/*
 * Reads and writes the program's options as texts in one ini file. A fixed setting goes from its
 * SettingKey through kKeyNames to a section and key, a nutrient's value from the Nutrient through
 * its table row, and both ways reach the same entries. Further sections are open to callers
 * through the extra functions, which refuse the program's own. Defaults are not stored but given
 * by each reader, so two readers of one missing key may answer differently.
 */
#include "platform/settings.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <utility>

#include "platform/data_folder.h"
#include "platform/files.h"
#include "platform/numbers.h"

namespace tz {

namespace {

struct KeyName {
    const char* section;
    const char* key;
};

// Where each key is stored, in the order of SettingKey.
constexpr std::array<KeyName, 14> kKeyNames{{
    {"version", "ver"},
    {"datenbank", "datei"},
    {"datenbank", "reload"},
    {"options", "tips"},
    {"options", kNutrientTable[NutSolubility].settingsKey},
    {"options", kNutrientTable[NutProtein].settingsKey},
    {"options", kNutrientTable[NutFat].settingsKey},
    {"options", kNutrientTable[NutCarbs].settingsKey},
    {"options", "eicalc"},
    {"options", kNutrientTable[NutProtein].eggKey},
    {"options", kNutrientTable[NutCarbs].eggKey},
    {"options", kNutrientTable[NutFat].eggKey},
    {"options", "rollservice"},
    {"options", "boiliefaktor"},
}};

constexpr const char* kHistorySection = "history";
constexpr const char* kOptionsSection = "options";
// Holds history as well, whose keys come from recentKey and therefore have no row in kKeyNames.
constexpr std::array<const char*, 4> kOwnSections{"version", "datenbank", "options", "history"};

// The enum value is the row number, so a new SettingKey needs its row at the same position; a
// value past the end throws std::out_of_range.
const KeyName& nameOf(SettingKey key) { return kKeyNames.at(static_cast<std::size_t>(key)); }

// The settings file matches section names without regard to case; so must the guard.
const std::string& extraSection(const std::string& section) {
    for (const char* own : kOwnSections) {
        if (sameIgnoringCase(section, own)) {
            throw std::invalid_argument("the section " + section +
                                        " belongs to the program's own settings");
        }
    }
    // Handing the name back lets callers check and use it in one expression.
    return section;
}

// Slots count from 1: slot 1 is stored as datei1, while 0 or a number above kRecentSlots throws.
std::string recentKey(int slot) {
    if (slot < 1 || slot > Settings::kRecentSlots)
        throw std::out_of_range("recent file slot " + std::to_string(slot));
    return "datei" + std::to_string(slot);
}

// The table row whose key a threshold or egg SettingKey names.
Nutrient nutrientOf(SettingKey key, bool egg) {
    // As a string_view the name is compared by its characters; two plain pointers would be
    // compared by address.
    const std::string_view name = nameOf(key).key;
    for (int k = 0; k < kNutrientCount; ++k) {
        const char* own = egg ? nutrientInfo(k).eggKey : nutrientInfo(k).settingsKey;
        // A nutrient without an egg key has null here and is passed over.
        if (own != nullptr && name == own) return static_cast<Nutrient>(k);
    }
    throw std::invalid_argument(egg ? "no egg key" : "no threshold key");
}

// Gives the key back if the list allows it, so that the version, say, cannot be read as a
// threshold.
SettingKey checked(SettingKey key, const auto& allowed, const char* what) {
    if (std::find(allowed.begin(), allowed.end(), key) == allowed.end())
        throw std::invalid_argument(what);
    return key;
}

}  // namespace

std::string resolveDatabasePath(const std::string& programFolder, const std::string& datei) {
    // A blank entry means no database, and gives an empty path instead of one made from the
    // program folder alone.
    if (trimBlanks(datei).empty()) return {};
    const std::string named = resolvePath(programFolder, datei);
    if (fileExists(named)) return named;
    // Only the file name counts here: old/fish.dat, missing where it is named, is looked for as
    // fish.dat in the database folder.
    const std::string inFolder = programFolder + kDatabaseFolder + fileNamePart(datei);
    if (fileExists(inFolder)) return inFolder;
    // Found in neither place, the path is returned as named, so a result need not exist.
    return named;
}

bool sameFilePath(const std::string& a, const std::string& b) {
    if (a == b) return true;
    // An empty path equals only another empty one and is not taken for the current folder.
    if (a.empty() || b.empty()) return false;
    std::error_code ea, eb;
    // Follows links, and accepts a path whose last parts do not exist.
    const std::filesystem::path ca = std::filesystem::weakly_canonical(a, ea);
    const std::filesystem::path cb = std::filesystem::weakly_canonical(b, eb);
    // If either path cannot be resolved, both are compared by spelling: a/../b still equals b, but
    // a link no longer equals its target.
    if (ea || eb)
        return std::filesystem::path(a).lexically_normal() ==
               std::filesystem::path(b).lexically_normal();
    return ca == cb;
}

// The parameter has been moved from by the time ini_ is built, so the name is made from the
// member, which must be declared before ini_. No separator is added; the folder has to end in one.
Settings::Settings(std::string programFolder)
    : programFolder_(std::move(programFolder)), ini_(programFolder_ + "options.ini") {}

std::optional<std::string> Settings::stored(SettingKey key) const {
    // No stored value can hold a line break, so it marks a missing key.
    const KeyName& name = nameOf(key);
    std::string value = ini_.readString(name.section, name.key, "\n");
    if (value == "\n") return std::nullopt;
    return value;
}

void Settings::store(SettingKey key, const std::string& value) {
    const KeyName& name = nameOf(key);
    ini_.writeString(name.section, name.key, value);
}

std::string Settings::read(SettingKey key, const std::string& defaultValue) const {
    const KeyName& name = nameOf(key);
    return ini_.readString(name.section, name.key, defaultValue);
}

std::string Settings::version() const { return read(SettingKey::Version, ""); }
std::string Settings::databaseFile() const { return read(SettingKey::Database, ""); }
std::string Settings::databasePath() const {
    return resolveDatabasePath(programFolder_, databaseFile());
}
// Keeps the resolved path. setDatabaseFile leaves it alone, so this must be called again for a new
// choice to count; the returned reference then shows the new path too.
const std::string& Settings::resolveCurrentDatabase() {
    currentDatabase_ = databasePath();
    return currentDatabase_;
}
bool Settings::reloadRequested() const { return read(SettingKey::Reload, "0") == "1"; }
std::string Settings::tips() const { return read(SettingKey::Tips, "0"); }
// The stored text has three meanings: "0" turns hints and panel off, "-1" turns both on, and
// another value such as "1" gives hints without the panel.
bool Settings::hintsOn() const { return tips() != "0"; }
bool Settings::tipsPanelOn() const { return tips() == "-1"; }

// A missing threshold gets the default of the nutrient table here, while optionsThreshold reads
// the same entry with "0" as default.
std::string Settings::hintThreshold(SettingKey threshold) const {
    return hintThreshold(nutrientOf(threshold, false));
}

std::string Settings::optionsThreshold(SettingKey threshold) const {
    return read(checked(threshold, kThresholdSettings, "no threshold key"), "0");
}

std::string Settings::eggCalc() const { return read(SettingKey::EggCalc, "0"); }

std::string Settings::eggValue(SettingKey egg) const {
    return read(checked(egg, kEggSettings, "no egg key"), "0");
}

std::string Settings::readOption(const char* key, const std::string& defaultValue) const {
    return ini_.readString(kOptionsSection, key, defaultValue);
}

std::string Settings::hintThreshold(Nutrient nutrient) const {
    const NutrientInfo& info = nutrientInfo(nutrient);
    return readOption(info.settingsKey, info.defaultThreshold);
}

std::string Settings::optionsThreshold(Nutrient nutrient) const {
    return readOption(nutrientInfo(nutrient).settingsKey, "0");
}

// A nutrient without an egg key reads as "0", but storeEggValue throws for it, as there is no
// place to write to.
std::string Settings::eggValue(Nutrient nutrient) const {
    const char* key = nutrientInfo(nutrient).eggKey;
    return key == nullptr ? "0" : readOption(key, "0");
}

void Settings::storeThreshold(Nutrient nutrient, const std::string& value) {
    ini_.writeString(kOptionsSection, nutrientInfo(nutrient).settingsKey, value);
}

void Settings::storeEggValue(Nutrient nutrient, const std::string& value) {
    const char* key = nutrientInfo(nutrient).eggKey;
    if (key == nullptr) throw std::invalid_argument("no egg key");
    ini_.writeString(kOptionsSection, key, value);
}

// One entry with two defaults: until a value is stored, the totals get "0" and the options "2,89".
// Decimals are written with a comma.
std::string Settings::rollServiceForTotals() const { return read(SettingKey::RollService, "0"); }
std::string Settings::rollServiceForOptions() const {
    return read(SettingKey::RollService, "2,89");
}
std::string Settings::boilieFactor() const { return read(SettingKey::BoilieFactor, "1,5"); }

void Settings::setDatabaseFile(const std::string& datei) { store(SettingKey::Database, datei); }
void Settings::setReloadRequested(bool reload) { store(SettingKey::Reload, reload ? "1" : "0"); }
void Settings::setTips(bool on) { store(SettingKey::Tips, boolToText(on)); }
void Settings::setEggCalc(bool on) { store(SettingKey::EggCalc, boolToText(on)); }

std::optional<std::string> Settings::recentFile(int slot) const {
    // The line break marks a slot without an entry, as in stored.
    std::string value = ini_.readString(kHistorySection, recentKey(slot), "\n");
    if (value == "\n") return std::nullopt;
    return value;
}

void Settings::setRecentFile(int slot, const std::string& path) {
    ini_.writeString(kHistorySection, recentKey(slot), path);
}

std::vector<std::string> Settings::extraSections(std::string_view prefix) const {
    std::vector<std::string> found;
    for (std::string& section : ini_.sections()) {
        const bool own = std::any_of(kOwnSections.begin(), kOwnSections.end(),
                                     [&](const char* o) { return sameIgnoringCase(section, o); });
        // The program's own sections are left out even when the prefix fits them, so each name
        // returned is accepted by extraKeys, extraValue and removeExtraSection.
        if (!own && startsWithIgnoringCase(section, prefix)) found.push_back(std::move(section));
    }
    return found;
}

std::vector<std::string> Settings::extraKeys(const std::string& section) const {
    return ini_.keys(extraSection(section));
}

std::optional<std::string> Settings::extraValue(const std::string& section,
                                                const std::string& key) const {
    std::string value = ini_.readString(extraSection(section), key, "\n");
    if (value == "\n") return std::nullopt;
    return value;
}

void Settings::setExtraValue(const std::string& section, const std::string& key,
                             const std::string& value) {
    // The name is checked before anything is written, so a refused section leaves the settings as
    // they were.
    ini_.writeString(extraSection(section), key, value);
}

void Settings::removeExtraSection(const std::string& section) {
    // The same check matters more here, as a whole section goes at once.
    ini_.removeSection(extraSection(section));
}

}  // namespace tz
