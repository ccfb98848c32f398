// The round trip of "Einstellungen" → "Optionen": what the window shows, what
// its closing and the main window store, and the restart offer.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <functional>
#include <string>

#include "app/main.h"
#include "mix/hints.h"
#include "platform/errors.h"
#include "tests/support/db_builder.h"
#include "tests/support/main_fixture.h"
#include "windows/options.h"

namespace tz {
namespace {

using ::testing::StrEq;
using ::testing::ThrowsMessage;

// One record is enough: the tests that load this file need a readable database, and the abort test
// expects an ingredient count of exactly 1 from it.
const std::string kOptionsDb = test::Db{.datum = "01.02.2026",
                                        .idmax = "1",
                                        .groups = {"Binder"},
                                        .records = {{"1", "Binder", "Gluten"}}};

// Compared as a whole by warned(), including the \r\n between the two sentences, so a change of a
// single character in the program's message fails the restart tests.
const char* kRestartText =
    "Sie haben Änderungen der Einstellungen vorgenommen.\r\n"
    "Um diese Änderung zu übernehmen muss das Programm neu gestartet werden!";

// The user's turn while the options window is shown; closing it runs FormClose
// as the window's own close does.
class ModalUi : public test::FakeUi {
public:
    // Stays set after the window has closed, so a second opening in the same test runs it again
    // unless the test replaces it. Left empty, the window is closed at once with nothing touched.
    std::function<void(Tfrm_options&)> whileShown;
    // Set by start() and not owned here. showModal compares addresses with it, so that other modal
    // windows are just recorded and get neither the callback nor FormClose.
    Tfrm_options* options = nullptr;

    // The base call comes first so that the showing is on record even when FormClose throws. Such
    // an exception passes through here to whoever called Optionen1Click, which the failed-store
    // test relies on.
    void showModal(Window& window) override {
        FakeUi::showModal(window);
        if (&window != options) return;
        if (whileShown) whileShown(*options);
        options->FormClose();
    }
};

class MainOptions : public test::MainWindowFixtureWith<ModalUi> {
protected:
    Tfrm_main* main = nullptr;
    std::unique_ptr<Tfrm_options> options;

    // A test writes its options.ini before calling this. The main window has to exist first
    // because the options window is built on its settings; afterwards both the menu handler and
    // the fake user get the pointer to the same window.
    void start() {
        main = &MainWindowFixtureWith::start();
        options = std::make_unique<Tfrm_options>(ui, main->settings());
        options->FormCreate();
        main->windows.frm_options = options.get();
        ui.options = options.get();
    }

    // The "<fehlt>" fallback keeps a key that was not written apart from one written with an empty
    // value, so an expected "" also proves that the key is there.
    std::string key(SettingKey k) { return main->settings().stored(k).value_or("<fehlt>"); }
    void set(SettingKey k, const std::string& value) { main->settings().store(k, value); }
    // Nothing happens until the window is shown: the answer is queued and the button clicked
    // inside the callback. The path is captured by value because the callback outlives this call.
    void chooseFile(const std::string& path) {
        ui.whileShown = [this, path](Tfrm_options& o) {
            ui.openAnswers.push_back(path);
            o.btn_openClick();
        };
    }
    // Looks at the last message alone and compares text, type and buttons together. A test that
    // wants exactly one message has to check the count as well.
    bool warned() const {
        return !ui.messages.empty() &&
               ui.messages.back() ==
                   test::RecordedMessage{kRestartText, MsgType::Warning, MsgButtons::OkAbort};
    }
};

// No options.ini exists here, so the values come from the window itself. Seven zeros, two factors,
// two switches and the path make up the twelve keys. The path is empty before and after, which is
// no change and so brings no restart question.
TEST_F(MainOptions, OpenAndCloseWithoutSettingsWritesAllTwelveKeysWithTheWindowsDefaults) {
    start();
    main->Optionen1Click();

    EXPECT_EQ(ui.shownModal, std::vector<std::string>{"frm_options"});
    for (SettingKey k : {SettingKey::H2o, SettingKey::Protein, SettingKey::Fett, SettingKey::Khd,
                         SettingKey::EggProtein, SettingKey::EggKhd, SettingKey::EggFett})
        EXPECT_EQ(key(k), "0") << static_cast<int>(k);
    EXPECT_EQ(key(SettingKey::RollService), "2,89");
    EXPECT_EQ(key(SettingKey::BoilieFactor), "1,5");
    EXPECT_EQ(key(SettingKey::Tips), "0");
    EXPECT_EQ(key(SettingKey::EggCalc), "0");
    EXPECT_EQ(key(SettingKey::Database), "");
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_FALSE(main->closed);
    EXPECT_EQ(ui.newInstances, 0);
}

// The stored values differ from the window's defaults and, within each grid, from each other, so a
// value in the wrong row shows up. The rows do not follow one order: fat comes before
// carbohydrates in the threshold grid but after them in the egg grid.
TEST_F(MainOptions, OpeningShowsTheStoredValuesUnderTheirLabels) {
    dir.write("options.ini",
              "[version]\nver=2.0\n[datenbank]\ndatei=/daten/karpfen/mix.tdd\n"
              "[options]\ntips=-1\nh2o=20\nprotein=40\nfett=10\nkhd=50\neicalc=0\n"
              "eiprotein=6,5\neikhd=0,4\neifett=5,5\nrollservice=3,10\nboiliefaktor=1,3\n");
    start();
    ui.whileShown = [](Tfrm_options& o) {
        EXPECT_EQ(o.lbl_version, "Tandorix-Zorezorire v2.0");
        EXPECT_EQ(o.lbl_db, "/daten/karpfen/mix.tdd");
        EXPECT_EQ(o.edt_db.text, "mix.tdd");
        EXPECT_TRUE(o.chk_tips.checked);
        EXPECT_FALSE(o.chk_ei.checked);
        const std::vector<std::vector<std::string>> hinweis{{"Bezeichnung", "Schwellwert in %"},
                                                            {"Wasserlöslichkeit (H2O)", "20"},
                                                            {"Protein", "40"},
                                                            {"Fett", "10"},
                                                            {"Kohlenhydrate (Khd)", "50"}};
        // A failed ASSERT leaves just this callback, before the loops could read rows that do not
        // exist; the window is still closed afterwards.
        ASSERT_EQ(o.HinweisGrid.rowCount(), 5);
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 2; ++c) EXPECT_EQ(o.HinweisGrid.cell(c, r), hinweis[r][c]);
        const std::vector<std::vector<std::string>> ei{{"Bezeichnung", "Nährwert in g"},
                                                       {"Protein", "6,5"},
                                                       {"Kohlenhydrate", "0,4"},
                                                       {"Fett", "5,5"}};
        ASSERT_EQ(o.eigrid.rowCount(), 4);
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 2; ++c) EXPECT_EQ(o.eigrid.cell(c, r), ei[r][c]);
        EXPECT_EQ(o.edt_roll.text, "3,10");
        EXPECT_EQ(o.edt_faktor.text, "1,3");
    };
    main->Optionen1Click();
    // Without a shown window the callback would not run and its expectations would be skipped
    // silently, so the showing is checked from outside.
    EXPECT_EQ(ui.shownModal.size(), 1u);
}

// One text is stored for both switches; ticked is what the check boxes must show, written what
// both keys must hold after closing. "1" for instance ticks the box and comes back as "-1".
struct SwitchCase {
    const char* stored;
    bool ticked;
    const char* written;
};

class MainOptionsSwitch : public MainOptions, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(MainOptionsSwitch, StoredSwitchIsReadAsBooleanAndWrittenBackAsMinusOneOrZero) {
    const SwitchCase c = GetParam();
    dir.write("options.ini",
              std::string("[options]\ntips=") + c.stored + "\neicalc=" + c.stored + "\n");
    start();
    // Both start as the opposite of what is expected, so the test also fails if the callback does
    // not run.
    bool tips = !c.ticked, ei = !c.ticked;
    ui.whileShown = [&](Tfrm_options& o) {
        tips = o.chk_tips.checked;
        ei = o.chk_ei.checked;
    };
    main->Optionen1Click();
    EXPECT_EQ(tips, c.ticked);
    EXPECT_EQ(ei, c.ticked);
    EXPECT_EQ(key(SettingKey::Tips), c.written);
    EXPECT_EQ(key(SettingKey::EggCalc), c.written);
}

INSTANTIATE_TEST_SUITE_P(
    Values, MainOptionsSwitch,
    ::testing::Values(SwitchCase{"1", true, "-1"}, SwitchCase{"-1", true, "-1"},
                      SwitchCase{"0", false, "0"}, SwitchCase{"2,5", true, "-1"},
                      SwitchCase{"TRUE", true, "-1"}, SwitchCase{"false", false, "0"}),
    // Named by the stored text: gtest would print the case's bytes, pointers
    // included, and a name that changes between runs finds no test to run.
    [](const ::testing::TestParamInfo<SwitchCase>& param) {
        // The index keeps names unique even if two texts reduce to the same letters. Other
        // characters become underscores because gtest names allow no punctuation: "-1" at index 1
        // gives "1__1", "2,5" at index 3 gives "3_2_5".
        std::string name = std::to_string(param.index) + "_";
        // The cast to unsigned char is needed because isalnum is undefined for negative values,
        // which a plain char can have.
        for (const char* c = param.param.stored; *c; ++c)
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

// The file is rewritten in each round so that just one key is bad at a time; each switch must stop
// the opening by itself.
TEST_F(MainOptions, SwitchThatIsNoBooleanStopsTheOpeningBeforeTheWindowShows) {
    for (const char* name : {"tips", "eicalc"}) {
        SCOPED_TRACE(name);
        dir.write("options.ini", std::string("[options]\n") + name + "=ja\n");
        // Taken before start(), so the comparison at the end covers start-up as well as the failed
        // opening. Had the window been closed normally, FormClose would have written its keys and
        // changed the file.
        const std::string before = test::TempDir::read(dir.file("options.ini"));
        start();
        ui.shownModal.clear();
        EXPECT_THAT(
            [&] { main->Optionen1Click(); },
            ThrowsMessage<ConversionError>(StrEq("'ja' ist kein gültiger boolescher Wert")));
        EXPECT_TRUE(ui.shownModal.empty());
        EXPECT_EQ(test::TempDir::read(dir.file("options.ini")), before);
    }
}

// Closing does not validate: the word "viel" and an empty cell are stored as they are, and "0.4"
// keeps its point instead of getting a comma. The one change is " 55 ", which becomes "55".
TEST_F(MainOptions, TypedValuesAreStoredAsTypedBarBlanksAroundNumbers) {
    start();
    ui.whileShown = [](Tfrm_options& o) {
        o.HinweisGrid.setValue(1, "25");
        o.HinweisGrid.setValue(2, "viel");
        o.HinweisGrid.setValue(3, "");
        o.HinweisGrid.setValue(4, " 55 ");
        o.eigrid.setValue(1, "6,8");
        o.eigrid.setValue(2, "0.4");
        o.eigrid.setValue(3, "5,1");
        o.edt_roll.text = "3,5";
        o.edt_faktor.text = "1,45";
        o.chk_tips.checked = true;
        o.chk_ei.checked = true;
    };
    main->Optionen1Click();
    EXPECT_EQ(key(SettingKey::H2o), "25");
    EXPECT_EQ(key(SettingKey::Protein), "viel");
    EXPECT_EQ(key(SettingKey::Fett), "");
    EXPECT_EQ(key(SettingKey::Khd), "55");  // blanks around a number mean nothing
    EXPECT_EQ(key(SettingKey::EggProtein), "6,8");
    EXPECT_EQ(key(SettingKey::EggKhd), "0.4");
    EXPECT_EQ(key(SettingKey::EggFett), "5,1");
    EXPECT_EQ(key(SettingKey::RollService), "3,5");
    EXPECT_EQ(key(SettingKey::BoilieFactor), "1,45");
    EXPECT_EQ(key(SettingKey::Tips), "-1");
    EXPECT_EQ(key(SettingKey::EggCalc), "-1");
}

// After FormCreate the field holds its own start value even though the file already says 1,3;
// opening is what brings the stored factor in. With no stored factor, opening gives 1,5 instead,
// as the first test shows.
TEST_F(MainOptions, FactorIsOnePointFourUntilTheFirstOpeningThenTheStoredOne) {
    dir.write("options.ini", "[options]\nboiliefaktor=1,3\n");
    start();
    EXPECT_EQ(options->edt_faktor.text, "1,4");
    main->Optionen1Click();
    EXPECT_EQ(options->edt_faktor.text, "1,3");
}

TEST_F(MainOptions, ChoosingTheSamePathAsksNothing) {
    dir.write("mix.tdd", kOptionsDb);
    dir.write("options.ini", "[datenbank]\ndatei=" + dir.file("mix.tdd") + "\n");
    start();
    chooseFile(dir.file("mix.tdd"));
    main->Optionen1Click();
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(ui.newInstances, 0);
    EXPECT_FALSE(main->closed);
}

// Both files are called mix.tdd and have the same content, so the question can only come from
// comparing the folders too.
TEST_F(MainOptions, SameNameInAnotherFolderAsksAndOkRestarts) {
    dir.write("mix.tdd", kOptionsDb);
    std::filesystem::create_directories(dir.fsPath() / "andere");
    dir.write("andere/mix.tdd", kOptionsDb);
    dir.write("options.ini", "[datenbank]\ndatei=" + dir.file("mix.tdd") + "\n");
    start();
    chooseFile(dir.file("andere/mix.tdd"));
    // Queued beforehand because the question is asked and answered inside Optionen1Click.
    ui.answers.push_back(MsgResult::Ok);
    main->Optionen1Click();
    EXPECT_TRUE(warned());
    EXPECT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(key(SettingKey::Database), dir.file("andere/mix.tdd"));
    EXPECT_EQ(ui.newInstances, 1);
    EXPECT_TRUE(main->closed);
    EXPECT_EQ(ui.closedWindows, std::vector<std::string>{"frm_main"});
}

// The default named another way (relative, by its old name, through "..") is
// the same database: no restart.
TEST_F(MainOptions, ChoosingTheFileThatIsAlreadyTheDefaultAsksNothing) {
    std::filesystem::create_directories(dir.fsPath() / "Datenbank");
    dir.write("Datenbank/default.tdd", kOptionsDb);
    const std::string bundled = dir.file("Datenbank/default.tdd");
    // The stored text is relative while the chosen path is absolute, so comparing the plain
    // strings would see a change in each case. A bare "default.tdd" has to be found in the
    // Datenbank folder, and the last case still contains a ".." that must be resolved.
    struct Case {
        const char* stored;
        std::string chosen;
    } cases[] = {{"default.tdd", bundled},
                 {"Datenbank/default.tdd", bundled},
                 {"Datenbank/default.tdd", dir.file("Datenbank/../Datenbank/default.tdd")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        dir.write("options.ini", std::string("[datenbank]\ndatei=") + c.stored + "\n");
        // The fake user interface lives through all rounds, so messages of an earlier case would
        // otherwise count against the next one.
        ui.messages.clear();
        start();
        chooseFile(c.chosen);
        main->Optionen1Click();
        EXPECT_TRUE(ui.messages.empty());
        EXPECT_EQ(ui.newInstances, 0);
        EXPECT_FALSE(main->closed);
        // Being the same database suppresses the question, not the storing: the key takes the
        // spelling that was chosen.
        EXPECT_EQ(key(SettingKey::Database), c.chosen);
    }
}

// With no path stored before, a first choice counts as a change. The test does not create the
// chosen file, and answering Abort does not undo the stored path.
TEST_F(MainOptions, EmptyPathBeforeAndAnyChosenFileAsks) {
    start();
    chooseFile("/irgendwo/neu.tdd");
    ui.answers.push_back(MsgResult::Abort);
    main->Optionen1Click();
    EXPECT_TRUE(warned());
    EXPECT_EQ(key(SettingKey::Database), "/irgendwo/neu.tdd");
}

TEST_F(MainOptions, AbortKeepsTheLoadedDatabaseAndTheNewPathStaysStored) {
    dir.write("mix.tdd", kOptionsDb);
    dir.write("options.ini", "[datenbank]\ndatei=" + dir.file("mix.tdd") + "\n");
    start();
    // Pins down that the database really was loaded; otherwise the same check after the abort
    // would prove nothing.
    ASSERT_EQ(main->picker.document().ingredients.size(), 1u);
    const std::string status = main->StatusBar1[1];
    chooseFile(dir.file("anders.tdd"));
    ui.answers.push_back(MsgResult::Abort);
    main->Optionen1Click();
    EXPECT_TRUE(warned());
    EXPECT_EQ(ui.newInstances, 0);
    EXPECT_FALSE(main->closed);
    EXPECT_TRUE(ui.closedWindows.empty());
    // After Abort two paths differ on purpose: currentDatabase() still names the file in use,
    // while the stored key names the one for the next start.
    EXPECT_EQ(main->settings().currentDatabase(), dir.file("mix.tdd"));
    EXPECT_EQ(main->picker.document().ingredients.size(), 1u);
    EXPECT_EQ(main->StatusBar1[1], status);
    EXPECT_EQ(key(SettingKey::Database), dir.file("anders.tdd"));
}

// The count of open requests shows that the dialog did appear, so the unchanged path comes from
// cancelling it and not from a click without effect.
TEST_F(MainOptions, CancelledFileDialogKeepsThePathAndAsksNothing) {
    dir.write("options.ini", "[datenbank]\ndatei=/daten/mix.tdd\n");
    start();
    ui.whileShown = [](Tfrm_options& o) { o.btn_openClick(); };  // no answer: cancelled
    main->Optionen1Click();
    EXPECT_EQ(ui.openRequests.size(), 1u);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(key(SettingKey::Database), "/daten/mix.tdd");
}

// No cell is edited after the window closes, so the hint can only come from Optionen1Click
// applying the new settings. One ingredient with protein 30 and share 100 puts the mix at 30,
// above the new threshold of 25.
TEST_F(MainOptions, NewThresholdsAndSwitchShowInTheGridAtOnce) {
    start();
    RecipeGrid& g = main->mix.StringGrid1;
    g.setCell(ColDescription, 1, "Fischmehl");
    g.setCell(ColPrice, 1, "3");
    g.setCell(ColProtein, 1, "30");
    g.setCell(ColFat, 1, "0");
    g.setCell(ColCarbs, 1, "0");
    g.setCell(ColH2o, 1, "0");
    main->StringGrid1DrawCell();
    // The share goes in through the edit handler, as typing would, while the other cells are set
    // directly.
    main->StringGrid1SetEditText(ColShare, 1, "100");
    ASSERT_TRUE(main->summary.TipTexts[2].empty());

    ui.whileShown = [](Tfrm_options& o) {
        o.chk_tips.checked = true;
        o.HinweisGrid.setValue(2, "25");
    };
    main->Optionen1Click();
    EXPECT_EQ(main->summary.TipTexts[2], proteinHint("25"));
}

TEST_F(MainOptions, FailedStoreOnCloseIsReportedOnceAndStopsTheRoundTrip) {
    // A folder where the settings file should be: reads give defaults, writes fail.
    std::filesystem::create_directories(dir.fsPath() / "options.ini");
    start();
    chooseFile("/daten/neu.tdd");
    // The exception reaches the caller of the menu handler. Although the path was changed, the
    // restart question is not reached: no message and no new instance.
    EXPECT_THAT([&] { main->Optionen1Click(); },
                ThrowsMessage<FileWriteError>(
                    StrEq("In " + dir.file("options.ini") + " kann nicht geschrieben werden")));
    EXPECT_EQ(ui.shownModal.size(), 1u);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(ui.newInstances, 0);
    // The next opening starts clean.
    std::filesystem::remove(dir.fsPath() / "options.ini");
    // The old callback would click the open button again; this round is meant to show a plain
    // opening and closing that writes the defaults.
    ui.whileShown = nullptr;
    main->Optionen1Click();
    EXPECT_EQ(key(SettingKey::H2o), "0");
}

// The missing file also shows that start() itself does not write options.ini; the keys are first
// stored when the options window closes.
TEST_F(MainOptions, WithoutOptionsWindowTheMenuItemDoesNothing) {
    start();
    main->windows.frm_options = nullptr;
    main->Optionen1Click();
    EXPECT_TRUE(ui.shownModal.empty());
    EXPECT_FALSE(std::filesystem::exists(dir.file("options.ini")));
}

}  // namespace
}  // namespace tz
