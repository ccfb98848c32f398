// The settings object on any settings file: every reader gets a value, database
// paths resolve, and removing a section of another feature leaves the
// program's own keys as they were. Input: the file.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/settings.h"
#include "tests/support/fuzz_support.h"

namespace {

// Initialised before the first input runs; the call matters, not the constant.
[[maybe_unused]] const bool kNoSync = tz::test::skipFsync();

// Created on the first call and reused by later inputs. Callers append the file name directly, so
// the path has to end with a separator.
const std::string& folder() {
    static const std::string dir = tz::test::makeTempFolder("/tmp/tz_fuzz_settings_XXXXXX");
    return dir;
}

// Only keys listed here are compared around the removal; a new program key must be added to be
// watched.
constexpr tz::SettingKey kOwnKeys[] = {
    tz::SettingKey::Version,     tz::SettingKey::Database,     tz::SettingKey::Reload,
    tz::SettingKey::Tips,        tz::SettingKey::H2o,          tz::SettingKey::Protein,
    tz::SettingKey::Fett,        tz::SettingKey::Khd,          tz::SettingKey::EggCalc,
    tz::SettingKey::EggProtein,  tz::SettingKey::EggKhd,       tz::SettingKey::EggFett,
    tz::SettingKey::RollService, tz::SettingKey::BoilieFactor,
};

// Fixed order, the listed keys and then the recent slots counted from 1, so two snapshots compare
// element by element. The optional keeps an absent key distinct from an empty value.
std::vector<std::optional<std::string>> ownValues(const tz::Settings& s) {
    std::vector<std::optional<std::string>> values;
    for (tz::SettingKey key : kOwnKeys) values.push_back(s.stored(key));
    for (int slot = 1; slot <= tz::Settings::kRecentSlots; ++slot)
        values.push_back(s.recentFile(slot));
    return values;
}

[[noreturn]] void finding(const char* what) {
    std::fprintf(stderr, "settings: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = folder() + "options.ini";
    {
        // The inner block closes the stream, flushing the bytes before Settings opens the folder.
        // Truncation keeps a longer earlier input from leaving its tail behind.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    tz::Settings settings(folder());
    // Every reader, with its own default.
    std::string all = settings.version() + settings.tips() + settings.eggCalc() +
                      settings.boilieFactor() + settings.rollServiceForTotals() +
                      settings.rollServiceForOptions();
    for (tz::SettingKey k : tz::kThresholdSettings)
        all += settings.hintThreshold(k) + settings.optionsThreshold(k);
    for (tz::SettingKey k : tz::kEggSettings) all += settings.eggValue(k);
    (void)settings.hintsOn();
    (void)settings.tipsPanelOn();
    (void)settings.reloadRequested();
    const std::string db = settings.databasePath();
    // A name of only spaces and tabs counts as no name, so an empty path is accepted for it.
    if (!settings.databaseFile().empty() &&
        settings.databaseFile().find_first_not_of(" \t") != std::string::npos && db.empty()) {
        finding("a named database resolves to nothing");
    }

    const std::vector<std::string> sections = settings.extraSections("");
    for (const std::string& section : sections) {
        for (const std::string& key : settings.extraKeys(section)) {
            if (!settings.extraValue(section, key)) finding("a listed key has no value");
        }
    }
    if (sections.empty()) return 0;
    // Has to be taken before the removal, as it is the reference for the comparison below.
    const auto before = ownValues(settings);
    try {
        settings.removeExtraSection(sections.front());
    } catch (const tz::AppError&) {
        return 0;  // a file that cannot be written back is refused whole
    }
    // A second object on the same folder makes the comparison see what was written to disk, not
    // what the first object holds in memory.
    const tz::Settings reread(folder());
    if (ownValues(reread) != before) finding("removing a section changed the program's own keys");
    for (const std::string& left : reread.extraSections("")) {
        // The loop looks at every remaining section, so a second one listed under the removed name
        // would also be reported.
        if (left == sections.front()) finding("the removed section is still there");
    }
    return 0;
}
