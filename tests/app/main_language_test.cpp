// The interface language: where a start takes it from, where the choice is
// stored, and "Einstellungen" → "Sprache" with the restart it needs.
#include <gtest/gtest.h>

#include <string>

#include "app/interface_language.h"
#include "app/main.h"
#include "platform/files.h"
#include "tests/support/language.h"
#include "tests/support/main_fixture.h"

namespace tz {
namespace {

// Checks how the interface language is picked at a start and how the two menu handlers change it.
// The plain tests pass folder and environment in as arguments, so the machine's own locale plays
// no part in them. The LanguageMenu tests drive a window from the fixture: answers go into
// ui.answers before a click, because the handler asks while it runs, and what it did is read back
// from ui and the settings. The spoken language outlives a test, so a test that switches it has to
// put German back.
const char* const kLanguageRestartText =
    "Sie haben Änderungen der Einstellungen vorgenommen.\r\n"
    "Um diese Änderung zu übernehmen muss das Programm neu gestartet werden!";

// The two differ in their last field alone, so a different result for the same settings text comes
// from that locale name.
const LanguageEnvironment kGermanEnvironment{"", "", "", "de_DE.UTF-8"};
const LanguageEnvironment kEnglishEnvironment{"", "", "", "en_GB.UTF-8"};

TEST(InterfaceLanguage, TheStoredChoiceComesBeforeTheEnvironment) {
    const struct {
        const char* settings;
        // A reference is enough here, as the environments it binds to are constants that outlive
        // the table.
        const LanguageEnvironment& env;
        Language expected;
    } cases[] = {
        {"", kGermanEnvironment, Language::German},
        {"", kEnglishEnvironment, Language::English},
        {"[options]\ntips=0\n", kEnglishEnvironment, Language::English},
        {"[oberflaeche]\nsprache=en\n", kGermanEnvironment, Language::English},
        {"[oberflaeche]\nsprache=de\n", kEnglishEnvironment, Language::German},
        {"[Oberflaeche]\nSprache=EN\n", kGermanEnvironment, Language::English},
        // A value no language answers to, or none, leaves it to the environment.
        {"[oberflaeche]\nsprache=fr\n", kEnglishEnvironment, Language::English},
        {"[oberflaeche]\nsprache=\n", kGermanEnvironment, Language::German},
        {"[oberflaeche]\n", kEnglishEnvironment, Language::English},
    };
    // The row with "[Oberflaeche]", "Sprache" and "EN" shows that section, key and value are
    // matched without regard to case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.settings);
        // A new folder for each row keeps one row's options.ini from reaching the next.
        test::TempDir dir;
        dir.write("options.ini", c.settings);
        EXPECT_EQ(startLanguage(Settings(dir.folder()), c.env), c.expected);
    }
}

TEST(InterfaceLanguage, TheChoiceHasASectionOfItsOwnAndLeavesTheOtherKeysAlone) {
    test::TempDir dir;
    dir.write("options.ini", "[datenbank]\ndatei=default.tdd\n[options]\ntips=-1\nh2o=20\n");
    Settings settings(dir.folder());
    // English goes first into a file without the section, German then replaces a value that is
    // already there, so adding and overwriting are both covered.
    for (const Language language : {Language::English, Language::German}) {
        storeLanguage(settings, language);
        const std::string file = test::TempDir::read(dir.file("options.ini"));
        EXPECT_NE(file.find(std::string("[oberflaeche]\nsprache=") + languageCode(language) + "\n"),
                  std::string::npos)
            << file;
        // A second Settings object shows what reached the disk, whatever the first one may hold in
        // memory.
        const Settings reread(dir.folder());
        EXPECT_EQ(storedLanguage(reread), language);
        EXPECT_EQ(reread.stored(SettingKey::Database), "default.tdd");
        EXPECT_EQ(reread.stored(SettingKey::Tips), "-1");
        EXPECT_EQ(reread.stored(SettingKey::H2o), "20");
        // The file never named this key, and storing the language must not write a default for it.
        EXPECT_EQ(reread.stored(SettingKey::Protein), std::nullopt);
    }
}

TEST(InterfaceLanguage, AStartSpeaksTheLanguageItChose) {
    // The destructor puts German back however the test is left; otherwise later tests in the same
    // process would compare German texts with English ones.
    struct BackToGerman {
        ~BackToGerman() { chooseLanguage(Language::German, {}); }
    } backToGerman;
    test::TempDir dir;
    dir.write("options.ini", "[oberflaeche]\nsprache=en\n");
    EXPECT_EQ(useStartLanguage(dir.folder(), executableFolder(), kGermanEnvironment),
              Language::English);
    EXPECT_STREQ(tx("Hinzufügen"), "Add");
    // With no stored choice the German environment decides, and tx gives the German source text
    // back unchanged.
    dir.write("options.ini", "");
    EXPECT_EQ(useStartLanguage(dir.folder(), executableFolder(), kGermanEnvironment),
              Language::German);
    EXPECT_STREQ(tx("Hinzufügen"), "Hinzufügen");
    // Without its catalogue English cannot be spoken: German stays.
    EXPECT_EQ(useStartLanguage(dir.folder(), dir.folder(), kEnglishEnvironment), Language::German);
}

class LanguageMenu : public test::MainWindowFixture {
protected:
    std::string stored() {
        // The placeholder tells a missing key from one stored with an empty value.
        return window().settings().extraValue("oberflaeche", "sprache").value_or("<fehlt>");
    }
    bool askedToRestart(std::size_t at) const {
        // The size is tested first, so a question that never came gives false instead of a read
        // past the end.
        return ui.messages.size() > at &&
               ui.messages[at] == test::RecordedMessage{kLanguageRestartText, MsgType::Warning,
                                                        MsgButtons::OkAbort};
    }
};

TEST_F(LanguageMenu, EnglishIsStoredAndOkRestarts) {
    start();
    EXPECT_EQ(window().windows.chosenLanguage(), Language::German);
    ui.answers.push_back(MsgResult::Ok);
    window().English1Click();
    EXPECT_EQ(stored(), "en");
    EXPECT_EQ(window().windows.chosenLanguage(), Language::English);
    EXPECT_TRUE(askedToRestart(0));
    EXPECT_EQ(ui.messages.size(), 1u);
    // A restart is one new instance plus the closing of this window; either alone would leave two
    // programs running or none.
    EXPECT_EQ(ui.newInstances, 1);
    EXPECT_TRUE(window().closed);
    EXPECT_EQ(ui.closedWindows, std::vector<std::string>{"frm_main"});
}

TEST_F(LanguageMenu, AbortKeepsTheProgramRunningAndTheChoiceForTheNextStart) {
    start();
    ui.answers.push_back(MsgResult::Abort);
    window().English1Click();
    EXPECT_EQ(stored(), "en");
    EXPECT_TRUE(askedToRestart(0));
    EXPECT_EQ(ui.newInstances, 0);
    EXPECT_FALSE(window().closed);
}

TEST_F(LanguageMenu, TheLanguageSpokenNowNeedsNoRestart) {
    start();
    window().Deutsch1Click();
    // The choice is written even when it matches the spoken language, so the next start no longer
    // depends on the environment.
    EXPECT_EQ(stored(), "de");
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(ui.newInstances, 0);

    // This has to exist before the second start, so that the new window already runs in English.
    const test::EnglishTexts english;
    start();
    window().English1Click();
    EXPECT_EQ(stored(), "en");
    EXPECT_TRUE(ui.messages.empty());
    ui.answers.push_back(MsgResult::Abort);
    window().Deutsch1Click();
    EXPECT_EQ(stored(), "de");
    ASSERT_EQ(ui.messages.size(), 1u);
    // askedToRestart compares with the German text, so the English question is checked directly.
    EXPECT_EQ(ui.messages[0].text,
              "You have changed the settings.\r\n"
              "The program must be restarted for the change to take effect!");
}

TEST_F(LanguageMenu, AnUnsavedMixIsAskedForBeforeTheRestart) {
    startDrawn();
    addIngredient({});
    const struct {
        MsgResult save;
        int restarts;
    } cases[] = {{MsgResult::Cancel, 0}, {MsgResult::No, 1}};
    // Cancel comes first because the row with No closes the window. newInstances is not reset
    // between rows: it is still 0 after Cancel and reaches 1 after No. In the second row "en" is
    // already stored and the question comes all the same, so the spoken language decides about it,
    // not the stored one.
    for (const auto& c : cases) {
        ui.messages.clear();
        // The first answer is for the restart question, the second for the question about the
        // unsaved mix.
        ui.answers = {MsgResult::Ok, c.save};
        window().English1Click();
        EXPECT_TRUE(askedToRestart(0));
        ASSERT_EQ(ui.messages.size(), 2u);
        EXPECT_EQ(ui.messages[1].text, "Der Mix wurde geändert. Speichern?");
        EXPECT_EQ(ui.newInstances, c.restarts);
        EXPECT_EQ(window().closed, c.restarts == 1);
    }
}

}  // namespace
}  // namespace tz
