/*
 * Starts the main window on a temporary folder and checks what it makes of the settings, database
 * and history found there, then drives its panels, tips and reload by calling the handlers
 * directly. Files must be written before start(), which reads them; later changes go through the
 * settings object and are noticed when the picker opens. Answers to questions are queued in
 * ui.answers before the handler runs, and what the user would have seen is read back from
 * ui.messages. The slide is tested twice: as the plain function slideStep and through Timer1,
 * which has to switch itself off at rest.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "app/main.h"
#include "database/edit.h"
#include "tests/support/db_builder.h"
#include "tests/support/main_fixture.h"

namespace tz {
namespace {

// Small enough to know by heart: two records in two groups, with just id, group and description
// given. "Vollei" occurs once, which the reload test relies on when it makes a second database by
// replacing that word.
const std::string kStartupDb =
    test::Db{.datum = "01.02.2026",
             .idmax = "2",
             .groups = {"Binder", "Eier"},
             .records = {{"1", "Binder", "Gluten"}, {"2", "Eier", "Vollei"}}};

using StartupTest = test::MainWindowFixture;

TEST_F(StartupTest, WithoutSettingsFileEverythingTakesItsDefault) {
    Tfrm_main& m = start();
    // The version would follow the "v"; without a settings file nothing does.
    EXPECT_EQ(m.Caption, "Tandorix-Zorezorire v");
    EXPECT_TRUE(m.mixFiles.historyItems.empty());
    EXPECT_EQ(m.StatusBar1[0], "Datensätze:");
    EXPECT_EQ(m.StatusBar1[1], "Keine DB-Datei gefunden !");
    EXPECT_EQ(m.picker.ComboBox1Items, std::vector<std::string>{"Alle"});
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(m.mix.edt_datum.text, "15.12.2026");
    // The headings in row 0 and one blank line, already numbered 1.
    EXPECT_EQ(m.mix.StringGrid1.rowCount(), 2);
    EXPECT_EQ(m.mix.StringGrid1.cell(0, 0), "ID");
    EXPECT_EQ(m.mix.StringGrid1.cell(11, 0), "h20");
    EXPECT_EQ(m.mix.StringGrid1.cell(0, 1), "1");
    EXPECT_EQ(m.mix.cursor.SelectedRowNumber, 0);
}

TEST_F(StartupTest, LoadsConfiguredDatabaseAndReportsIt) {
    dir.write("mine.tdd", kStartupDb);
    dir.write("options.ini",
              "[version]\nver=1.2.3\n[datenbank]\ndatei=" + dir.path() + "mine.tdd\n");
    Tfrm_main& m = start();
    EXPECT_EQ(m.Caption, "Tandorix-Zorezorire v1.2.3");
    EXPECT_EQ(m.StatusBar1[0], "Datensätze: 2");
    EXPECT_EQ(m.StatusBar1[1], "Datenbankdatei \"mine.tdd\" erfolgreich geladen !");
    EXPECT_EQ(m.picker.ComboBox1Items, (std::vector<std::string>{"Alle", "Binder", "Eier"}));
    // The picker's rows count from 0 without a heading row, unlike the mix grid: row 1 is the
    // second record.
    ASSERT_EQ(m.picker.rowCount(), 2u);
    EXPECT_EQ(m.picker.cell(1, IngredientRecord::Beschreibung), "Vollei");
    EXPECT_EQ(m.picker.ComboBox1Text, "Alle");
}

TEST_F(StartupTest, DatabaseMovedIntoDatenbankFolderStillLoads) {
    std::filesystem::create_directory(dir.path() + "Datenbank");
    dir.write("Datenbank/moved.tdd", kStartupDb);
    // The configured folder does not exist. The file name alone is looked up in the Datenbank
    // folder, and the path found there becomes the current one.
    dir.write("options.ini", "[datenbank]\ndatei=/nowhere/else/moved.tdd\n");
    Tfrm_main& m = start();
    EXPECT_EQ(m.settings().currentDatabase(), dir.path() + "Datenbank/moved.tdd");
    EXPECT_EQ(m.StatusBar1[1], "Datenbankdatei \"moved.tdd\" erfolgreich geladen !");
}

TEST_F(StartupTest, MissingDatabaseIsNoError) {
    dir.write("options.ini", "[datenbank]\ndatei=/nowhere/gone.tdd\n");
    Tfrm_main& m = start();
    // A database that is gone shows in the status bar and brings up no message, in contrast to one
    // that exists but can't be read.
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(m.StatusBar1[1], "Keine DB-Datei gefunden !");
}

TEST_F(StartupTest, UnreadableOrWrongRootShowsLoadErrorAndRunsOn) {
    // Three ways to fail: no XML at all, well-formed XML whose root differs by its capital T (XML
    // names are case-sensitive), and the right root with elements left open.
    const std::vector<std::string> bad = {
        "this is not xml",
        "<?xml version=\"1.0\"?><Tandorix><zutaten/></Tandorix>",
        "<?xml version=\"1.0\"?><tandorix><zutaten>",
    };
    for (const std::string& content : bad) {
        SCOPED_TRACE(content);
        // The fake desktop keeps its messages across starts, so without this the second round
        // would count two.
        ui.messages.clear();
        dir.write("bad.tdd", content);
        dir.write("options.ini", "[datenbank]\ndatei=" + dir.path() + "bad.tdd\n");
        Tfrm_main& m = start();
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text,
                  "Ladefehler: Keine gültige Tandorix-Datei oder Datei beschädigt!");
        EXPECT_EQ(ui.messages[0].type, MsgType::Error);
        EXPECT_EQ(ui.messages[0].buttons, MsgButtons::Ok);
        EXPECT_EQ(m.StatusBar1[0], "Datensätze:");
        EXPECT_EQ(m.StatusBar1[1], "Keine DB-Datei gefunden !");
        EXPECT_EQ(m.picker.ComboBox1Items, std::vector<std::string>{"Alle"});
    }
}

TEST_F(StartupTest, HistoryMenuStopsAtFirstEmptySlot) {
    dir.write("options.ini",
              "[history]\ndatei1=/home/a/Mix eins.tdx\ndatei2=/home/b/zwei.tdx\ndatei3=leer\n"
              "datei4=/home/c/vier.tdx\n");
    Tfrm_main& m = start();
    // Slot 3 holds "leer", the mark for an empty slot, so the path in slot 4 is not reached.
    ASSERT_EQ(m.mixFiles.historyItems.size(), 2u);
    EXPECT_EQ(m.mixFiles.historyItems[0].caption, "Mix eins.tdx");
    // The tag is the slot number in the settings, counted from 1, while the vector counts from 0.
    EXPECT_EQ(m.mixFiles.historyItems[0].tag, 1);
    EXPECT_EQ(m.mixFiles.historyItems[1].caption, "zwei.tdx");
    EXPECT_EQ(m.mixFiles.historyItems[1].tag, 2);
}

// Runs the slide from start until it rests, returning every top it passed.
std::vector<int> slide(int top, SlideState state) {
    std::vector<int> tops;
    // The limit ends the run even if the steps never settle.
    for (int i = 0; i < 200; ++i) {
        const int next = slideStep(top, state);
        // At rest means that a step changes nothing. The start itself is not in the result, so a
        // start already at rest gives an empty vector.
        if (next == top) {
            break;
        }
        tops.push_back(next);
        top = next;
    }
    return tops;
}

TEST(SlideTest, PanelsFollowTheirPaths) {
    // The steps shrink from 116 over 81 and 57 down to 1 and end exactly on 195. With true the
    // value 581 does not name the goal; it is merely where the panel comes from.
    EXPECT_EQ(slide(581, {true, 581}), (std::vector<int>{465, 384, 327, 287, 259, 239, 225, 216,
                                                         209, 204, 201, 199, 197, 196, 195}));
    const std::vector<int> out = slide(195, {false, 583});
    // Guards the begin() + 4 below.
    ASSERT_GE(out.size(), 4u);
    EXPECT_EQ(std::vector<int>(out.begin(), out.begin() + 4),
              (std::vector<int>{234, 269, 300, 328}));
    // With false the value is what the panel heads for, but it rests short of it: 578 for 583, and
    // in the cases below -2 for 5 and -33 for -40.
    EXPECT_EQ(out.back(), 578);
    const std::vector<int> in = slide(-40, {false, 5});
    EXPECT_EQ(std::vector<int>(in.begin(), in.begin() + 4), (std::vector<int>{-36, -32, -29, -25}));
    EXPECT_EQ(in.back(), -2);
    EXPECT_EQ(slide(-2, {false, -40}).back(), -33);
}

TEST(SlideTest, EveryStartComesToRest) {
    // The same four states as above, here from each of the 801 tops between -100 and 700, since a
    // panel can be turned round anywhere on its way. Two positions that lead to each other would
    // never come to rest and would keep the timer running.
    const std::vector<SlideState> states = {{true, 581}, {false, 583}, {false, 5}, {false, -40}};
    for (const SlideState& s : states) {
        for (int top = -100; top <= 700; ++top) {
            int t = top;
            int steps = 0;
            while (slideStep(t, s) != t && steps < 200) {
                t = slideStep(t, s);
                ++steps;
            }
            ASSERT_LT(steps, 200) << "start " << top << " value " << s.value;
        }
    }
}

TEST_F(StartupTest, AnimationSleepsAtRestAndWakesOnRequest) {
    Tfrm_main& m = start();
    // Plays the timer until it switches itself off; the limit keeps a fault from hanging the test.
    for (int i = 0; i < 100 && m.panels.Timer1.enabled; ++i) {
        m.Timer1Timer();
    }
    EXPECT_FALSE(m.panels.Timer1.enabled);
    EXPECT_EQ(m.panels.pnl_scaleTop, 581);
    // Where the slide towards -40 ends, as in the path test.
    EXPECT_EQ(m.panels.pnl_tipsTop, -33);

    m.Button2Click();
    EXPECT_TRUE(m.panels.Timer1.enabled);
    std::vector<int> tops;
    while (m.panels.Timer1.enabled) {
        m.Timer1Timer();
        // Noted after each tick, so the last entry is the top at which the timer went to sleep.
        tops.push_back(m.panels.pnl_scaleTop);
    }
    EXPECT_EQ(tops.back(), 195);
}

TEST_F(StartupTest, TipsTakeTurnsAndSkipEmptySlots) {
    Tfrm_main& m = start();
    // Slots 2 and 4 are filled and the others stay empty, so the turn has gaps before, between and
    // perhaps after the tips.
    m.summary.TipTexts[2] = "protein";
    m.summary.TipTexts[4] = "khd";
    EXPECT_TRUE(m.panels.rotating(m.summary));

    std::vector<std::string> shown;
    for (int tick = 0; tick < 12; ++tick) {
        // Timer3 runs while a tip is showing and its tick blanks the text; otherwise Timer2 looks
        // for the next one. Of the twelve rounds three belong to Timer3, with two entries each,
        // and nine to Timer2. After "khd" the turn starts over with "protein".
        if (m.panels.Timer3.enabled) {
            shown.push_back(m.panels.lbl_tips);
            m.Timer3Timer();
            shown.push_back(m.panels.lbl_tips);
        } else {
            m.Timer2Timer();
        }
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"protein", "", "khd", "", "protein", ""}));

    m.summary.TipTexts = {};
    EXPECT_FALSE(m.panels.rotating(m.summary));
}

TEST_F(StartupTest, ClearingHistoryAsksWritesAndRestarts) {
    dir.write("options.ini", "[history]\ndatei1=/a/b.tdx\n");
    Tfrm_main& m = start();
    // With Nein neither the stored history nor the program changes.
    ui.answers = {MsgResult::No};
    m.Historylschen1Click();
    EXPECT_EQ(ui.newInstances, 0);
    EXPECT_EQ(m.settings().recentFile(1).value_or(""), "/a/b.tdx");

    // Two answers, because a second message follows the confirmed question.
    ui.answers = {MsgResult::Yes, MsgResult::Ok};
    m.Historylschen1Click();
    // The ten slots are overwritten with "leer" rather than removed, which is also the mark at
    // which the menu stops.
    for (int i = 1; i <= 10; ++i) {
        EXPECT_EQ(m.settings().recentFile(i).value_or(""), "leer");
    }
    EXPECT_EQ(ui.newInstances, 1);
    EXPECT_TRUE(m.closed);
    ASSERT_EQ(m.mixFiles.historyItems.size(), 1u);  // the running instance keeps its menu
}

TEST_F(StartupTest, OpeningThePickerReadsARequestedReloadOnce) {
    dir.write("first.tdd", kStartupDb);
    std::string second = kStartupDb;
    // 6 is the length of "Vollei". This one word then tells which of the two files the lists came
    // from.
    second.replace(second.find("Vollei"), 6, "Eipulver");
    dir.write("second.tdd", second);
    dir.write("options.ini",
              "[datenbank]\ndatei=" + dir.path() + "first.tdd\n[options]\ntips=-1\n");
    Tfrm_main& m = start();
    // Linked to the window by plain pointers, so it has to stay alive as long as handlers of m are
    // called.
    Tfrm_db db(ui, m.settings(), Locale::german(), [] { return Date{2026, 12, 15}; });
    m.pickerLink.frm_db = &db;
    m.pickerLink.editorLink = &db.link;

    m.Button2Click();  // nothing pending: the lists stay
    EXPECT_TRUE(m.panels.pnl_tipsVisible);
    EXPECT_EQ(m.picker.cell(1, IngredientRecord::Beschreibung), "Vollei");

    // Storing alone reads nothing; the request waits in the settings until the next
    // Button2Click().
    m.settings().store(SettingKey::Database, dir.path() + "second.tdd");
    m.settings().store(SettingKey::Reload, "1");
    m.Button2Click();
    EXPECT_EQ(m.picker.cell(1, IngredientRecord::Beschreibung), "Eipulver");
    // Set back after the read, so opening the picker again would not read the file once more.
    EXPECT_EQ(m.settings().stored(SettingKey::Reload).value_or(""), "0");
    EXPECT_FALSE(db.link.lstchange);
    EXPECT_EQ(m.StatusBar1[1], "Datenbankdatei \"second.tdd\" erfolgreich geladen !");

    // A wrong root spends the request but keeps the lists and asks again next time.
    dir.write("second.tdd", "<?xml version=\"1.0\"?><other/>");
    m.settings().store(SettingKey::Reload, "1");
    m.Button2Click();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text,
              "Ladefehler: Keine gültige Tandorix-Datei oder Datei beschädigt!");
    EXPECT_EQ(m.settings().stored(SettingKey::Reload).value_or(""), "0");
    // The stored request is used up, yet this flag in memory stays set and is what brings the next
    // attempt. After the good read above it was false.
    EXPECT_TRUE(db.link.lstchange);
    EXPECT_EQ(m.picker.cell(1, IngredientRecord::Beschreibung), "Eipulver");
}

}  // namespace
}  // namespace tz
