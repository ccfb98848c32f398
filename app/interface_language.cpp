/*
 * Settles the language at start: the settings are read from the program folder, a stored code that
 * matches a known language beats the environment, and the result is applied with the catalogue
 * folder.
 */
#include "app/interface_language.h"

#include "platform/numbers.h"

namespace tz {

std::optional<Language> storedLanguage(const Settings& settings) {
    const std::optional<std::string> code = settings.extraValue(kInterfaceSection, kLanguageKey);
    if (!code) return std::nullopt;
    for (const Language language : {Language::German, Language::English})
        if (sameIgnoringCase(*code, languageCode(language))) return language;
    return std::nullopt;
}

void storeLanguage(Settings& settings, Language language) {
    settings.setExtraValue(kInterfaceSection, kLanguageKey, languageCode(language));
}

Language startLanguage(const Settings& settings, const LanguageEnvironment& env) {
    // The argument of value_or is evaluated first, so the environment is examined even when a
    // stored choice wins.
    return storedLanguage(settings).value_or(languageFromEnvironment(env));
}

Language useStartLanguage(const std::string& programFolder, const std::string& exeFolder,
                          const LanguageEnvironment& env) {
    const Settings settings(programFolder);
    chooseLanguage(startLanguage(settings, env), exeFolder);
    return currentLanguage();
}

}  // namespace tz
