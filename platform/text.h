#pragma once
// The texts a user reads, in the chosen language. Every such text is written in
// German in the code and looked up by that German text: German gives it back
// unchanged, English finds it in the compiled catalogue (a gettext .mo file,
// made from po/en.po at build time). File vocabulary (XML elements, ini keys,
// CSV header words the import reads) never goes through here.
#include <cstddef>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>

namespace tz {

enum class Language { German, English };

// "de" or "en": the catalogue's folder name and the settings value.
const char* languageCode(Language language);

// The variables the language is taken from, in gettext's order.
struct LanguageEnvironment {
    std::string language;    // $LANGUAGE, a colon-separated list ("en_GB:de")
    std::string lcAll;       // $LC_ALL
    std::string lcMessages;  // $LC_MESSAGES
    std::string lang;        // $LANG
    static LanguageEnvironment fromEnvironment();
};

// English when the environment names English before German, German otherwise.
// The locale is the first set of LC_ALL, LC_MESSAGES, LANG; as in gettext,
// LANGUAGE counts only when that locale is not C/POSIX. Names of languages the
// program does not speak are passed over.
Language languageFromEnvironment(const LanguageEnvironment& env);

class CatalogueError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The translations of one language: German text -> translated text.
class Catalogue {
public:
    // Reads a gettext .mo file's bytes (either byte order). The header entry
    // is left out; of a plural entry only the singular is kept. Throws
    // CatalogueError when the bytes are not such a file.
    static Catalogue fromMo(std::string_view bytes);

    // The translation of source, or nullptr when there is none.
    const char* find(std::string_view source) const;
    std::size_t size() const { return texts_.size(); }

private:
    std::unordered_map<std::string, std::string> texts_;
};

// Where the compiled catalogue of language lies: beside the program file (a
// build folder, a portable copy) or in the installed data folder. Empty for
// German, which needs none, and when neither holds it.
std::string catalogueFile(const std::string& exeFolder, Language language);

// Makes language the one tx() speaks, with its catalogue from the program's
// folder. False, and German kept, when English was asked for and its
// catalogue is missing or unreadable.
bool chooseLanguage(Language language, const std::string& exeFolder);
// The same with a catalogue at hand (tests, and a catalogue read elsewhere).
void useLanguage(Language language, Catalogue catalogue);
Language currentLanguage();

// source (German, UTF-8) in the chosen language. German, and a text the
// catalogue lacks, give source itself. The result stays valid for the life
// of the program, whatever language is chosen later.
const char* tx(const char* source);

// The same for a German text that needs another translation in one place than
// elsewhere ("Beenden" ends the program in the main menu but only closes the
// editor): the catalogue holds it under context, as gettext's msgctxt.
const char* txc(const char* context, const char* source);

// Marks a German text for the catalogue where it cannot be translated yet (a
// constant at file scope); pass it through tx() where it is shown.
constexpr const char* txMark(const char* source) { return source; }

// pattern with %1, %2, ... replaced by the values in order: a translated
// sentence keeps its blanks where its language wants them. A value is never
// searched for placeholders itself, and a "%" without a number stays.
std::string txFill(std::string_view pattern, std::initializer_list<std::string_view> values);

}  // namespace tz
