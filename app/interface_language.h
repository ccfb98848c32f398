#pragma once
// The language the program speaks: the user's choice in options.ini
// ([oberflaeche] sprache=de|en), else what the environment names first.
#include <optional>
#include <string>

#include "platform/settings.h"
#include "platform/text.h"

namespace tz {

inline constexpr const char* kInterfaceSection = "oberflaeche";
inline constexpr const char* kLanguageKey = "sprache";

// The language stored in the settings; nothing when none or an unknown one is stored.
std::optional<Language> storedLanguage(const Settings& settings);
// Writes the choice at once (FileWriteError when the file cannot be written).
void storeLanguage(Settings& settings, Language language);

// The language of this start: the stored choice, else the environment's.
Language startLanguage(const Settings& settings, const LanguageEnvironment& env);

// Chooses the start language for the program in programFolder, with the
// catalogue from exeFolder, and gives the language tx() now speaks (German
// when the English catalogue cannot be read).
Language useStartLanguage(const std::string& programFolder, const std::string& exeFolder,
                          const LanguageEnvironment& env);

}  // namespace tz
