/*
 * Checks the way from the user's environment to a translated text: choosing a language, finding
 * and parsing its .mo catalogue, looking texts up and filling in values. Catalogues are mostly
 * built in memory with moOf, and putWord overwrites single header words to damage them. The chosen
 * language and its catalogue are shared by the whole process, so a test that switches to English
 * goes back to German before it ends. Several checks compare pointers rather than characters,
 * because an untranslated text has to come back as the very pointer that was passed in.
 */
#include "platform/text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/data_folder.h"
#include "platform/files.h"
#include "tests/support/language.h"
#include "tests/support/mo_file.h"
#include "tests/support/temp_dir.h"

namespace tz {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

using test::MoEntries;
using test::moOf;
using test::putWord;

// Five entries, of which three can be found: the header under the empty key and the entry with an
// empty translation do not count. The s suffix keeps the zero byte that separates singular from
// plural; a plain literal turned into a string would end there.
const MoEntries kMoEntries = {{"", "Content-Type: text/plain; charset=UTF-8\n"},
                              {"Alle", "All"},
                              {"Zeile\0Zeilen"s, "row\0rows"s},
                              {"Über", "About"},
                              {"Leer", ""}};

// Each row sets the four variables and names the language they must give. The language part has to
// be exactly "en", so "en_IE@euro" is English and "english" is not. In a LANGUAGE list unknown
// entries are passed over: "fr:en_GB:de" skips fr and stops at en_GB, while "fr:nl" has nothing
// usable and leaves the choice to LANG.
TEST(LanguageTest, EnvironmentNamesEnglishFirstOrGermanStays) {
    const struct {
        LanguageEnvironment env;  // LANGUAGE, LC_ALL, LC_MESSAGES, LANG
        Language expected;
    } cases[] = {
        {{"", "", "", ""}, Language::German},
        {{"", "", "", "de_DE.UTF-8"}, Language::German},
        {{"", "", "", "en_GB.UTF-8"}, Language::English},
        {{"", "", "", "en"}, Language::English},
        {{"", "", "", "en_IE@euro"}, Language::English},
        {{"", "", "", "english"}, Language::German},
        {{"", "", "", "de_AT.UTF-8@euro"}, Language::German},
        {{"", "", "", "fr_FR.UTF-8"}, Language::German},
        {{"", "", "", "C"}, Language::German},
        {{"", "", "", "C.UTF-8"}, Language::German},
        {{"", "", "", "POSIX"}, Language::German},
        // LC_ALL before LC_MESSAGES before LANG.
        {{"", "en_US.UTF-8", "", "de_DE.UTF-8"}, Language::English},
        {{"", "de_DE.UTF-8", "en_US.UTF-8", "en_US.UTF-8"}, Language::German},
        {{"", "", "en_US.UTF-8", "de_DE.UTF-8"}, Language::English},
        {{"", "", "de_DE.UTF-8", "en_US.UTF-8"}, Language::German},
        // LANGUAGE before all of them, its first spoken language counts.
        {{"en", "", "", "de_DE.UTF-8"}, Language::English},
        {{"de:en", "", "", "en_GB.UTF-8"}, Language::German},
        {{"fr:en_GB:de", "", "", "de_DE.UTF-8"}, Language::English},
        {{"fr:nl", "", "", "en_US.UTF-8"}, Language::English},
        {{":en", "", "de_DE.UTF-8", ""}, Language::English},
        // As in gettext, LANGUAGE is not heard in the C locale.
        {{"en", "", "", "C"}, Language::German},
        {{"en", "", "", ""}, Language::German},
        {{"en", "C.UTF-8", "", "de_DE.UTF-8"}, Language::German},
    };
    for (const auto& c : cases) {
        // Names all four variables, since the rows have no titles and a failure could not be told
        // apart otherwise.
        SCOPED_TRACE("LANGUAGE=" + c.env.language + " LC_ALL=" + c.env.lcAll +
                     " LC_MESSAGES=" + c.env.lcMessages + " LANG=" + c.env.lang);
        EXPECT_EQ(languageFromEnvironment(c.env), c.expected);
    }
    EXPECT_STREQ(languageCode(Language::German), "de");
    EXPECT_STREQ(languageCode(Language::English), "en");
}

TEST(CatalogueTest, ReadsMoFilesOfEitherByteOrder) {
    for (const bool bigEndian : {false, true}) {
        SCOPED_TRACE(bigEndian ? "big-endian" : "little-endian");
        // The last argument is the revision word with the major number in its upper 16 bits. 1 <<
        // 16 is therefore major revision 1, which is read, while the next test has 2 << 16
        // refused.
        const Catalogue catalogue = Catalogue::fromMo(moOf(kMoEntries, bigEndian, 1 << 16));
        EXPECT_STREQ(catalogue.find("Alle"), "All");
        EXPECT_STREQ(catalogue.find("Über"), "About");
        // A plural entry gives its singular; header and empty translations are none.
        EXPECT_STREQ(catalogue.find("Zeile"), "row");
        EXPECT_EQ(catalogue.find(""), nullptr);
        EXPECT_EQ(catalogue.find("Leer"), nullptr);
        // Keys are matched with their case, so "alle" does not find "Alle".
        EXPECT_EQ(catalogue.find("alle"), nullptr);
        // Alle, Zeile and Über.
        EXPECT_EQ(catalogue.size(), 3u);
    }
}

// Damages one good file in a different way for each case. The header is seven 32-bit words: the
// entry count is at byte 8 and the offset of the table of source texts at byte 12. That table
// starts at byte 28 here and holds a length and then an offset for each text.
TEST(CatalogueTest, RefusesBytesThatAreNoMoFile) {
    const std::string good = moOf({{"Alle", "All"}});
    std::string wrongMagic = good;
    wrongMagic[0] = 'x';
    std::string tooMany = good;
    // At 8 bytes per table entry this count needs more than 32 bits can hold, so a size worked out
    // in 32 bits would wrap round.
    putWord(tooMany, 8, 0x7fffffff, false);
    std::string tableOutside = good;
    putWord(tableOutside, 12, 0xfffffff0, false);
    std::string textOutside = good;
    // Byte 32 is the offset of the first source text. An offset equal to the file size points one
    // past the last byte.
    putWord(textOutside, 28 + 4, static_cast<std::uint32_t>(good.size()), false);
    std::string textTooLong = good;
    // Byte 28 is the length of the same text. The text does not start at byte 0, so a length as
    // large as the whole file must run past the end.
    putWord(textTooLong, 28, static_cast<std::uint32_t>(good.size()), false);
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"nothing", ""},
        {"three bytes", "\xde\x12\x04"},
        {"a text file", "msgid \"Alle\"\nmsgstr \"All\"\n"},
        {"wrong magic number", wrongMagic},
        {"revision 2", moOf({{"Alle", "All"}}, false, 2 << 16)},
        {"cut in the header", good.substr(0, 16)},
        {"cut in the texts", good.substr(0, good.size() - 2)},
        {"more entries than bytes", tooMany},
        {"table outside the file", tableOutside},
        {"text starting at the end", textOutside},
        {"text running past the end", textTooLong},
    };
    // The undamaged file is read, so the refusals below come from the damage and not from the way
    // moOf builds its bytes.
    EXPECT_STREQ(Catalogue::fromMo(good).find("Alle"), "All");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_THROW(Catalogue::fromMo(c.bytes), CatalogueError);
    }
}

TEST(TextTest, GermanGivesTheSourceItselfEnglishItsTranslation) {
    const char* const source = "Über";
    // The test relies on German being in force when it starts, which holds as long as the tests
    // before it restore it.
    ASSERT_EQ(currentLanguage(), Language::German);
    // Compares the pointers: in German no copy is made and no catalogue is asked.
    EXPECT_EQ(tx(source), source);

    useLanguage(Language::English, Catalogue::fromMo(moOf(kMoEntries)));
    EXPECT_EQ(currentLanguage(), Language::English);
    // Kept across two changes of language and read again at the end, where it would dangle if
    // replacing a catalogue freed its texts.
    const char* const about = tx(source);
    EXPECT_STREQ(about, "About");
    EXPECT_STREQ(tx("Alle"), "All");
    const char* const missing = "Nicht im Katalog";
    // A text without a translation also comes back as the same pointer.
    EXPECT_EQ(tx(missing), missing);

    // A text handed out outlives the choice of another language.
    useLanguage(Language::English, Catalogue::fromMo(moOf({{"Über", "Other"}})));
    EXPECT_STREQ(tx(source), "Other");
    // German needs no catalogue, so an empty folder will do.
    chooseLanguage(Language::German, {});
    EXPECT_EQ(currentLanguage(), Language::German);
    EXPECT_EQ(tx(source), source);
    EXPECT_STREQ(about, "About");
}

// In a .mo file a context is part of the key: context, byte 4, then the text. The plain entry and
// the one with a context are therefore separate keys, and neither stands in for the other.
TEST(TextTest, AContextGivesOneTextItsOwnTranslation) {
    const char* const source = "Beenden";
    EXPECT_EQ(txc("Hauptmenü", source), source);
    useLanguage(Language::English,
                Catalogue::fromMo(moOf({{"Beenden", "Close"}, {"Hauptmenü\004Beenden", "Quit"}})));
    EXPECT_STREQ(txc("Hauptmenü", source), "Quit");
    EXPECT_STREQ(tx(source), "Close");
    // A context the catalogue lacks gives the German text, not the plain entry's.
    EXPECT_EQ(txc("Editor", source), source);
    chooseLanguage(Language::German, {});
    EXPECT_EQ(txc("Hauptmenü", source), source);
}

// Sets up four program folders: one with the catalogue beside the program, one whose catalogue
// lies in the installed data folder, one with none, and one whose file is no catalogue. The folder
// names end in a slash because the relative path is simply appended to them.
TEST(TextTest, CatalogueLiesBesideTheProgramOrInTheInstalledDataFolder) {
    const std::string inside = "locale/en/LC_MESSAGES/tandorix.mo";
    const std::string entries = moOf({{"Alle", "All"}});
    test::TempDir dir;
    const std::string portable = dir.path() + "portable/";
    const std::string bin = dir.path() + "usr/bin/";
    // Asked of the program's own function rather than spelled out, so the test follows the
    // installed layout wherever that places the data.
    const std::string installed = installedDataFolder(bin);
    const std::string empty = dir.path() + "empty/";
    const std::string broken = dir.path() + "broken/";
    const auto put = [](const std::string& file, const std::string& bytes) {
        fs::create_directories(fs::path(file).parent_path());
        writeFileAtomic(file, bytes);
    };
    put(portable + inside, entries);
    put(installed + inside, entries);
    put(broken + inside, "kein Katalog");
    // This folder stays empty, so a catalogue found for it can have come from the installed data
    // folder alone.
    fs::create_directories(bin);
    fs::create_directories(empty);

    EXPECT_EQ(catalogueFile(portable, Language::English), portable + inside);
    EXPECT_EQ(catalogueFile(bin, Language::English), installed + inside);
    EXPECT_EQ(catalogueFile(empty, Language::English), "");
    // The folder does hold a catalogue, but an English one. German has no file to look for.
    EXPECT_EQ(catalogueFile(portable, Language::German), "");

    for (const std::string& folder : {portable, bin}) {
        SCOPED_TRACE(folder);
        EXPECT_TRUE(chooseLanguage(Language::English, folder));
        EXPECT_STREQ(tx("Alle"), "All");
        // Back to German, so that the second folder has to load its own catalogue to pass.
        EXPECT_TRUE(chooseLanguage(Language::German, folder));
        EXPECT_STREQ(tx("Alle"), "Alle");
    }
    // Without a usable catalogue German stays.
    for (const std::string& folder : {empty, broken}) {
        SCOPED_TRACE(folder);
        // A missing file and an unreadable one are both answered with false and not with an
        // exception.
        EXPECT_FALSE(chooseLanguage(Language::English, folder));
        EXPECT_EQ(currentLanguage(), Language::German);
        EXPECT_STREQ(tx("Alle"), "Alle");
    }
}

// Reads the real catalogue that the build placed beside this test program, so it needs the
// finished build and not just the sources.
TEST(TextTest, BuildPutsTheEnglishCatalogueBesideThePrograms) {
    const std::string file = catalogueFile(executableFolder(), Language::English);
    ASSERT_NE(file, "");
    // Reads at most 1 MiB, so a larger catalogue needs a larger bound here.
    const Catalogue catalogue = Catalogue::fromMo(readFileBounded(file, 1 << 20));
    EXPECT_STREQ(catalogue.find("Über Tandorix-Zorezorire"), "About Tandorix-Zorezorire");
    {
        // English holds for the lifetime of this object, and the check after the block shows that
        // German is back.
        const test::EnglishTexts english;
        EXPECT_STREQ(tx("Alle"), "All");
    }
    EXPECT_STREQ(tx("Alle"), "Alle");
}

// The numbers count from 1 and refer to the list of values, not to the order in the pattern: "%2
// before %1" with "one" and "two" gives "two before one". This lets a translation rearrange its
// sentence.
TEST(TextTest, FillPutsTheValuesInPlaceOfTheirNumbers) {
    const struct {
        const char* pattern;
        std::initializer_list<std::string_view> values;
        const char* filled;
    } cases[] = {
        {"Datei %1 kann nicht erstellt werden: %2",
         {"a.tdd", "voll"},
         "Datei a.tdd kann nicht erstellt werden: voll"},
        {"%2 before %1", {"one", "two"}, "two before one"},
        {"Wert %1", {"%2 100 %"}, "Wert %2 100 %"},  // a value is not searched again
        {"50 % und %3", {"a"}, "50 % und %3"},       // no such value: kept as written
        {"Ende %", {}, "Ende %"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(txFill(c.pattern, c.values), c.filled);
    }
}

}  // namespace
}  // namespace tz
