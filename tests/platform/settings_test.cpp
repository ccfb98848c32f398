// The settings object: where each key is stored, each reader's default, the
// one resolution of database paths, extra sections, and the way from the
// editor back to the picker with the settings as shipped and as older ones.
#include "platform/settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/program.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/ini.h"
#include "tests/support/fake_ui.h"
#include "tests/support/temp_dir.h"

namespace tz {
namespace {

namespace fs = std::filesystem;

// A key together with the place in options.ini where its value must be found.
struct Stored {
    SettingKey key;
    const char* section;
    const char* name;
};

// These names are the file format: with one renamed, a value in an existing file would no longer
// be found. The recent files are missing here because they are addressed by slot number.
const Stored kEveryKey[] = {
    {SettingKey::Version, "version", "ver"},
    {SettingKey::Database, "datenbank", "datei"},
    {SettingKey::Reload, "datenbank", "reload"},
    {SettingKey::Tips, "options", "tips"},
    {SettingKey::H2o, "options", "h2o"},
    {SettingKey::Protein, "options", "protein"},
    {SettingKey::Fett, "options", "fett"},
    {SettingKey::Khd, "options", "khd"},
    {SettingKey::EggCalc, "options", "eicalc"},
    {SettingKey::EggProtein, "options", "eiprotein"},
    {SettingKey::EggKhd, "options", "eikhd"},
    {SettingKey::EggFett, "options", "eifett"},
    {SettingKey::RollService, "options", "rollservice"},
    {SettingKey::BoilieFactor, "options", "boiliefaktor"},
};

// Gives each test its own empty folder. The folder must be declared before the settings, since
// members are built in that order and the settings take its path.
class SettingsTest : public ::testing::Test {
protected:
    test::TempDir dir;
    Settings settings{dir.path()};

    // Reads the file through a new IniFile, past the Settings object. The marker text tells a
    // missing key from one stored empty.
    std::string raw(const std::string& section, const std::string& key) const {
        return IniFile(dir.file("options.ini")).readString(section, key, "<fehlt>");
    }
    // Creates an existing file to be found by path; its content is only a filler.
    void file(const std::string& name) const {
        fs::create_directories(fs::path(dir.file(name)).parent_path());
        dir.write(name, "x");
    }
};

TEST_F(SettingsTest, EveryKeyIsStoredUnderItsSectionAndNameAndReadsBackExactly) {
    int n = 0;
    for (const Stored& k : kEveryKey) {
        // The running number makes the values differ, so two keys sharing one place would be
        // noticed. Umlauts, blanks and a comma must survive the trip through the file.
        const std::string value = "Wert " + std::to_string(++n) + " äöüß 2,89";
        settings.store(k.key, value);
        EXPECT_EQ(raw(k.section, k.name), value) << k.name;
        // A second Settings object has to read the file, so the value cannot come from the memory
        // of the first.
        EXPECT_EQ(Settings(dir.path()).stored(k.key), value) << k.name;
    }
    for (int slot = 1; slot <= Settings::kRecentSlots; ++slot) {
        settings.setRecentFile(slot, "/home/ä/" + std::to_string(slot) + ".tdx");
        EXPECT_EQ(raw("history", "datei" + std::to_string(slot)),
                  "/home/ä/" + std::to_string(slot) + ".tdx");
        EXPECT_EQ(Settings(dir.path()).recentFile(slot),
                  "/home/ä/" + std::to_string(slot) + ".tdx");
    }
    // Slots count from 1, so 0 is refused just like 11.
    EXPECT_THROW(settings.recentFile(0), std::out_of_range);
    EXPECT_THROW(settings.setRecentFile(11, "x"), std::out_of_range);
}

// Two notations for a switch live side by side: tips and eicalc store -1 for on, reload stores 1.
// Each switch is set both ways, to see both texts.
TEST_F(SettingsTest, TheWritersStoreTheSwitchesAsTheProgramDoes) {
    settings.setTips(true);
    settings.setEggCalc(false);
    settings.setReloadRequested(true);
    settings.setDatabaseFile("Datenbank/default.tdd");
    EXPECT_EQ(raw("options", "tips"), "-1");
    EXPECT_EQ(raw("options", "eicalc"), "0");
    EXPECT_EQ(raw("datenbank", "reload"), "1");
    EXPECT_EQ(raw("datenbank", "datei"), "Datenbank/default.tdd");
    settings.setTips(false);
    settings.setEggCalc(true);
    settings.setReloadRequested(false);
    EXPECT_EQ(raw("options", "tips"), "0");
    EXPECT_EQ(raw("options", "eicalc"), "-1");
    EXPECT_EQ(raw("datenbank", "reload"), "0");
}

TEST_F(SettingsTest, WithoutAFileEachReaderGetsItsOwnDefault) {
    // The plain reader reports a missing key as no value, while the named readers below put in a
    // default.
    EXPECT_EQ(settings.stored(SettingKey::H2o), std::nullopt);
    EXPECT_EQ(settings.version(), "");
    EXPECT_EQ(settings.databaseFile(), "");
    EXPECT_EQ(settings.databasePath(), "");
    EXPECT_FALSE(settings.reloadRequested());
    EXPECT_EQ(settings.tips(), "0");
    EXPECT_FALSE(settings.hintsOn());
    EXPECT_FALSE(settings.tipsPanelOn());
    // In the order of kThresholdSettings. The same missing key reads as 20 for the hints but as 0
    // for the options, so the default belongs to the reader and not to the key. The roll service
    // below does likewise, with 0 and 2,89.
    const std::vector<std::string> hints{"20", "40", "10", "50"};
    for (std::size_t i = 0; i < kThresholdSettings.size(); ++i) {
        EXPECT_EQ(settings.hintThreshold(kThresholdSettings[i]), hints[i]) << i;
        EXPECT_EQ(settings.optionsThreshold(kThresholdSettings[i]), "0") << i;
    }
    EXPECT_EQ(settings.eggCalc(), "0");
    for (SettingKey egg : kEggSettings) EXPECT_EQ(settings.eggValue(egg), "0");
    EXPECT_EQ(settings.rollServiceForTotals(), "0");
    EXPECT_EQ(settings.rollServiceForOptions(), "2,89");
    EXPECT_EQ(settings.boilieFactor(), "1,5");
    for (int slot = 1; slot <= Settings::kRecentSlots; ++slot)
        EXPECT_EQ(settings.recentFile(slot), std::nullopt);
    EXPECT_FALSE(fs::exists(dir.file("options.ini")));  // reading creates nothing
}

TEST_F(SettingsTest, StoredValuesWinOverEveryReadersDefault) {
    // The stored 0 for fett must not be taken for a missing value, and "zehn" comes back as it
    // stands, because these readers hand out text without parsing it.
    dir.write("options.ini", "[options]\nh2o=5\nprotein=15\nfett=0\nkhd=zehn\nrollservice=3,10\n");
    const std::vector<std::string> stored{"5", "15", "0", "zehn"};
    for (std::size_t i = 0; i < kThresholdSettings.size(); ++i) {
        EXPECT_EQ(settings.hintThreshold(kThresholdSettings[i]), stored[i]);
        EXPECT_EQ(settings.optionsThreshold(kThresholdSettings[i]), stored[i]);
    }
    EXPECT_EQ(settings.rollServiceForTotals(), "3,10");
    EXPECT_EQ(settings.rollServiceForOptions(), "3,10");
}

// The hints are on for anything but "0", even for an empty value, while the panel wants exactly
// "-1". A stored "1" therefore turns on the hints alone. A missing key differs from an empty one:
// it reads as "0" and leaves both off.
TEST_F(SettingsTest, TheTipsSwitchMeansOnDifferentlyToTheHintsAndToThePanel) {
    struct Case {
        const char* stored;
        bool hints, panel;
    } cases[] = {{"0", false, false},
                 {"-1", true, true},
                 {"1", true, false},
                 {"", true, false},
                 {"True", true, false}};
    for (const Case& c : cases) {
        settings.store(SettingKey::Tips, c.stored);
        EXPECT_EQ(settings.hintsOn(), c.hints) << c.stored;
        EXPECT_EQ(settings.tipsPanelOn(), c.panel) << c.stored;
    }
}

TEST_F(SettingsTest, ReloadIsRequestedOnlyByExactlyOne) {
    // The text is compared, not its number: "01" does not count, nor does "-1", the form that tips
    // uses for on.
    for (const char* value : {"0", "", "01", "ja", "-1"}) {
        settings.store(SettingKey::Reload, value);
        EXPECT_FALSE(settings.reloadRequested()) << value;
    }
    settings.store(SettingKey::Reload, "1");
    EXPECT_TRUE(settings.reloadRequested());
}

// The path is tried as named first, relative ones from the program folder. If nothing is there,
// the bare file name is looked up in Datenbank, and if that fails too, the path stays as named.
TEST_F(SettingsTest, DatabasePathsResolveAgainstTheProgramFolderWithTheDatenbankFallback) {
    test::TempDir elsewhere;
    file("Datenbank/default.tdd");
    file("eigen.tdd");
    // The same name exists in both places, to show that the one beside the program wins over the
    // fallback.
    file("Datenbank/eigen.tdd");
    file("Datenbank/moved.tdd");
    elsewhere.write("fremd.tdd", "x");
    // The folder path ends with a slash, so names can be appended directly.
    const std::string p = dir.path();
    struct Case {
        std::string datei, expected;
    } cases[] = {
        {"Datenbank/default.tdd", p + "Datenbank/default.tdd"},  // as shipped
        {"default.tdd", p + "Datenbank/default.tdd"},            // older settings: the fallback
        {"eigen.tdd", p + "eigen.tdd"},                          // found where named first
        {elsewhere.file("fremd.tdd"), elsewhere.file("fremd.tdd")},
        {"/nirgends/moved.tdd", p + "Datenbank/moved.tdd"},  // absolute, moved into Datenbank
        {"sub/moved.tdd", p + "Datenbank/moved.tdd"},
        {"fehlt.tdd", p + "fehlt.tdd"},  // missing everywhere: as named
        {"/nirgends/fehlt.tdd", "/nirgends/fehlt.tdd"},
        {"", ""},
        {"  ", ""},
    };
    for (const Case& c : cases) {
        // The free function and the settings object must agree, so each case goes through both.
        EXPECT_EQ(resolveDatabasePath(p, c.datei), c.expected) << c.datei;
        // The file cannot keep blanks around a value, so they are refused on the way in.
        if (c.datei == "  ") {
            EXPECT_THROW(settings.setDatabaseFile(c.datei), IniValueError);
            continue;
        }
        settings.setDatabaseFile(c.datei);
        EXPECT_EQ(settings.databasePath(), c.expected) << c.datei;
    }
}

// The windows ask for the current database; a datei stored meanwhile is
// followed only when the program resolves it again.
TEST_F(SettingsTest, CurrentDatabaseIsResolvedWhenAskedToAndKeptInBetween) {
    file("Datenbank/default.tdd");
    file("eigen.tdd");
    const std::string p = dir.path();
    EXPECT_EQ(settings.currentDatabase(), "");
    settings.setDatabaseFile("default.tdd");
    // Storing a new name alone does not change the current database; it stays empty until it is
    // resolved for the first time.
    EXPECT_EQ(settings.currentDatabase(), "");
    EXPECT_EQ(settings.resolveCurrentDatabase(), p + "Datenbank/default.tdd");

    settings.setDatabaseFile("eigen.tdd");
    // The old file is deleted to prove that the kept path is not checked again: currentDatabase
    // still names it, while databasePath resolves afresh and already gives the new one.
    fs::remove(dir.fsPath() / "Datenbank/default.tdd");
    EXPECT_EQ(settings.currentDatabase(), p + "Datenbank/default.tdd");
    EXPECT_EQ(settings.databasePath(), p + "eigen.tdd");
    EXPECT_EQ(settings.resolveCurrentDatabase(), p + "eigen.tdd");
    EXPECT_EQ(settings.currentDatabase(), p + "eigen.tdd");
}

// Covers existing files as well as paths where nothing exists, which can only be compared by
// tidying up the path itself.
TEST_F(SettingsTest, SameFilePathSeesThroughDotsAndLinks) {
    file("Datenbank/default.tdd");
    fs::create_directory_symlink(dir.fsPath() / "Datenbank", dir.fsPath() / "link");
    const std::string p = dir.path();
    // The folder x does not exist, so "x/.." has to be cancelled out in the path.
    EXPECT_TRUE(sameFilePath(p + "Datenbank/default.tdd", p + "Datenbank/./x/../default.tdd"));
    EXPECT_TRUE(sameFilePath(p + "Datenbank/default.tdd", p + "link/default.tdd"));
    EXPECT_TRUE(sameFilePath("/nirgends/a.tdd", "/nirgends/b/../a.tdd"));
    EXPECT_FALSE(sameFilePath(p + "Datenbank/default.tdd", p + "default.tdd"));
    EXPECT_FALSE(sameFilePath("", p + "default.tdd"));
}

TEST_F(SettingsTest, ExtraSectionsAreWrittenListedReadAndRemoved) {
    // Creates the options section, which must not turn up in the lists of extra sections below.
    settings.setTips(true);
    settings.setExtraValue("profil_Winter", "protein", "40");
    settings.setExtraValue("profil_Winter", "fett", "12,5");
    settings.setExtraValue("Profil_Sommer", "protein", "35");
    settings.setExtraValue("anderes", "x", "1");
    // The prefix matches without regard to case, yet the names come back as written and in the
    // order they were added.
    EXPECT_EQ(settings.extraSections("profil_"),
              (std::vector<std::string>{"profil_Winter", "Profil_Sommer"}));
    // An empty prefix lists all extra sections, still without the program's own.
    EXPECT_EQ(settings.extraSections(""),
              (std::vector<std::string>{"profil_Winter", "Profil_Sommer", "anderes"}));
    EXPECT_EQ(settings.extraKeys("PROFIL_winter"), (std::vector<std::string>{"protein", "fett"}));
    EXPECT_EQ(settings.extraValue("profil_Winter", "fett"), "12,5");
    EXPECT_EQ(settings.extraValue("profil_Winter", "khd"), std::nullopt);

    settings.removeExtraSection("profil_winter");
    // Removing a section that does not exist is no error and leaves the others alone.
    settings.removeExtraSection("profil_gibtsnicht");
    EXPECT_EQ(Settings(dir.path()).extraSections("profil_"),
              std::vector<std::string>{"Profil_Sommer"});
    EXPECT_EQ(settings.extraValue("profil_Winter", "protein"), std::nullopt);
    EXPECT_EQ(settings.tips(), "-1");  // the program's own keys stay
}

TEST_F(SettingsTest, TheProgramsOwnSectionsAreNoExtraSections) {
    settings.setTips(true);
    // The names are refused in any letter case, for reading as well as writing. Otherwise the
    // general access could change the program's own keys past their typed writers.
    for (const char* own : {"options", "OPTIONS", "version", "datenbank", "History"}) {
        EXPECT_THROW(settings.setExtraValue(own, "tips", "0"), std::invalid_argument) << own;
        EXPECT_THROW(settings.removeExtraSection(own), std::invalid_argument) << own;
        EXPECT_THROW(settings.extraValue(own, "tips"), std::invalid_argument) << own;
        EXPECT_THROW(settings.extraKeys(own), std::invalid_argument) << own;
    }
    EXPECT_EQ(settings.tips(), "-1");
}

TEST_F(SettingsTest, AFailedWriteLeavesTheFileAndSaysWhere) {
    dir.write("options.ini", "[options]\ntips=0\n");
    dir.write("plain", "");
    // "plain" is a file, so no options.ini can be created beneath it and both writes must fail.
    Settings blocked(dir.file("plain") + "/");  // a file where the folder belongs
    EXPECT_THROW(blocked.setTips(true), FileWriteError);
    EXPECT_THROW(blocked.setExtraValue("profil_X", "a", "1"), FileWriteError);
    // Written as it is, the line break would start a new datenbank section on the next read, so
    // the value is refused. The file must then be unchanged to the byte.
    EXPECT_THROW(settings.store(SettingKey::RollService, "2,89\n[datenbank]"), IniValueError);
    EXPECT_EQ(test::TempDir::read(dir.file("options.ini")), "[options]\ntips=0\n");
}

// "Bearbeiten", a row taken back with "Übernehmen", "Beenden" answered "Nein",
// then "Hinzufügen" and the group box: the picker reads the database the
// editor worked on, with the settings as shipped and with older ones that name
// the bundled database without its folder.
TEST(SettingsWalkThrough, AfterTheEditorThePickerFindsTheBundledDatabase) {
    const std::string shipped =
        test::TempDir::read(std::string(TZ_SOURCE_DIR) + "/resources/options.ini");
    // Without this entry the shipped case would not test what it claims.
    ASSERT_NE(shipped.find("datei="), std::string::npos);
    struct Case {
        const char* name;
        std::string ini;
    } cases[] = {{"as shipped", shipped},
                 {"older settings", "[datenbank]\ndatei=default.tdd\nreload=0\n"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        fs::create_directory(dir.fsPath() / "Datenbank");
        fs::copy_file(std::string(TZ_SOURCE_DIR) + "/resources/Datenbank/default.tdd",
                      dir.fsPath() / "Datenbank" / "default.tdd");
        // Settings and database have to be in place before the Program is built, as it loads the
        // database at once.
        dir.write("options.ini", c.ini);
        test::FakeUi ui;
        // The date is passed in as a function, so the result does not depend on the day the test
        // runs.
        Program program(ui, dir.path(), Locale::german(), [] { return Date{2026, 12, 15}; });
        Tfrm_main& m = program.frm_main();
        Tfrm_db& db = program.frm_db();
        // The count belongs to the bundled database; adding or removing records there means
        // changing it here and in the checks below.
        ASSERT_EQ(m.StatusBar1[0], "Datensätze: 78");

        m.Button1Click();
        // The test calls the form's event handlers itself, in the order of a real session, with
        // FakeUi in place of windows.
        db.FormShow();
        ASSERT_EQ(db.list().rowCount(), 78);
        db.ListView1SelectItem(0);
        db.ListView1Click();
        db.btn_uebernehmenClick();
        // Confirms that taking the row back marked the list as changed, which the refused question
        // on leaving depends on.
        ASSERT_TRUE(db.link.lstchange);
        // Queued before the click, because the question is asked and answered within it.
        ui.answers.push_back(MsgResult::No);
        db.Button7Click();
        db.FormClose();
        EXPECT_EQ(db.editorFile(), dir.path() + "Datenbank/default.tdd");

        m.Button2Click();
        // Narrows the picker to one group; the check at the end asks only for some rows, not for a
        // number.
        m.picker.ComboBox1Text = "Binder";
        m.ComboBox1Change();
        // A failed load would have left a message with this word, so the messages of the whole
        // session are searched.
        for (const auto& message : ui.messages)
            EXPECT_EQ(message.text.find("Ladefehler"), std::string::npos);
        EXPECT_EQ(m.settings().currentDatabase(), dir.path() + "Datenbank/default.tdd");
        EXPECT_EQ(m.StatusBar1[1], "Datenbankdatei \"default.tdd\" erfolgreich geladen !");
        EXPECT_FALSE(program.frm_main().settings().reloadRequested());
        EXPECT_GT(m.picker.rowCount(), 0u);
    }
    // The shipped settings name the bundled database where it lies, without the fallback.
    test::TempDir bare;
    fs::create_directory(bare.fsPath() / "Datenbank");
    // Only the file's existence is asked for, so a filler will do.
    bare.write("Datenbank/default.tdd", "x");
    bare.write("options.ini", shipped);
    EXPECT_TRUE(fs::exists(resolvePath(bare.path(), Settings(bare.path()).databaseFile())));
}

// The database turns up in its folder after the start: the editor finds it when
// shown, and "Hinzufügen" then reads the same file, as both ask one owner.
TEST(SettingsWalkThrough, TheDatabaseTheEditorFoundIsTheOneThePickerReads) {
    test::TempDir dir;
    fs::create_directory(dir.fsPath() / "Datenbank");
    // Names the database without its folder, while Datenbank is still empty, so the program starts
    // with nothing to load.
    dir.write("options.ini", "[datenbank]\ndatei=default.tdd\nreload=0\n");
    test::FakeUi ui;
    Program program(ui, dir.path(), Locale::german(), [] { return Date{2026, 12, 15}; });
    Tfrm_main& m = program.frm_main();
    Tfrm_db& db = program.frm_db();
    ASSERT_EQ(m.picker.rowCount(), 0u);
    // Copied only after the Program exists: what follows passes only if the path is resolved again
    // when the editor is shown.
    fs::copy_file(std::string(TZ_SOURCE_DIR) + "/resources/Datenbank/default.tdd",
                  dir.fsPath() / "Datenbank" / "default.tdd");

    m.Button1Click();
    db.FormShow();
    ASSERT_EQ(db.list().rowCount(), 78);
    db.ListView1SelectItem(0);
    db.ListView1Click();
    db.btn_uebernehmenClick();
    ui.answers.push_back(MsgResult::No);
    db.Button7Click();
    db.FormClose();

    m.Button2Click();
    // The editor and the settings must name the same file. If each resolved for itself, the picker
    // could go on with the path from the start, where nothing was found.
    const std::string found = dir.path() + "Datenbank/default.tdd";
    EXPECT_EQ(db.editorFile(), found);
    EXPECT_EQ(m.settings().currentDatabase(), found);
    EXPECT_EQ(m.StatusBar1[0], "Datensätze: 78");
    EXPECT_EQ(m.StatusBar1[1], "Datenbankdatei \"default.tdd\" erfolgreich geladen !");
    // No filter was chosen in this session, so the picker holds the full number of records.
    EXPECT_EQ(m.picker.rowCount(), 78u);
}

}  // namespace
}  // namespace tz
