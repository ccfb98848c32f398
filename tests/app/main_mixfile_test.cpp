// Saving and loading mixes through the main window, and its recent files.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "app/main.h"
#include "database/database_file.h"
#include "tests/support/main_fixture.h"

namespace tz {
namespace {

using test::RecordedMessage;

// Takes mixes through the main window to disk and back, and follows what happens to the screen,
// the messages and the recent files. makeMix fills the controls, save queues a dialog answer and
// clicks, shown takes a snapshot for comparison, and slot and ini look at the stored history.
// Loads run inside runReported, and a failure is then looked for in ui.messages. The rule behind
// most tests is that a path enters the history only after its mix was saved or shown, and that
// trouble with the history never stops a mix.
const std::string kDecl = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n";
// The numeric cells of an ingredient, so the totals convert.
const std::string kNumbers =
    "<euro>0,50</euro><euro-kg>1</euro-kg><prot>1</prot><fett>1</fett><khd>1</khd><sch\xFCtt>1</"
    "sch\xFCtt><h2o>1</h2o>";
// Kept as a whole message, so icon and buttons are compared together with the text.
const RecordedMessage kLoadFailed{kLoadError, MsgType::Error, MsgButtons::Ok};

class MixFileTest : public test::MainWindowFixture {
protected:
    // The window already exists when a test body begins. A test that writes options.ini therefore
    // does so behind a running window.
    MixFileTest() { start(); }

    Tfrm_main& m() { return window(); }
    // The raw bytes, for comparing the settings file before and after a step.
    std::string ini() const { return test::TempDir::read(dir.file("options.ini")); }
    // Slots count from 1, and "leer" stands for a slot without an entry.
    std::string slot(int n) { return m().settings().recentFile(n).value_or("leer"); }

    // Puts a row into the grid as the picker and the user would.
    void addRow(std::array<std::string, RecipeRow::kColumns> cells) {
        // The last row is the empty input row, so new content always goes there.
        const int r = m().mix.StringGrid1.rowCount() - 1;
        // Starts at 1 because column 0 holds the row number, which the grid keeps itself; the
        // first cell passed in is ignored.
        for (int c = 1; c < RecipeRow::kColumns; ++c)
            m().mix.StringGrid1.setCell(c, r, cells[static_cast<std::size_t>(c)]);
        // Comes after the cells are filled. The grid then ends with a new empty row, which the
        // next addRow writes into.
        m().StringGrid1DrawCell();
    }
    void makeMix() {
        // The texts mix umlauts, which ISO-8859-1 can hold, with the euro sign, which it cannot,
        // so both ways of writing a character are used.
        m().mix.edt_mixname.text = "Herbst-Mix äöü €";
        m().mix.edt_datum.text = "01.10.2026";
        m().mix.edt_eier.text = "6";
        m().mix.edt_kilo.text = "2,5";
        m().mix.chk_roll.checked = true;
        m().mix.Memo1.lines = {"Erste Zeile", "", "Preis in €, Größe 20 mm"};
        // The costs agree with share and price, so a load has no reason to replace them: 40 % of
        // 2,50 is 1,00, and 30,5 % of 0,99 is 0,30195, rounded to 0,30.
        addRow({"", "40", "Fischmehl LT94", "Mehle", "Händler Süd", "1,00", "2,50", "70", "9", "0",
                "0,6", "20"});
        addRow({"", "30,5", "Maismehl", "Mehle", "", "0,30", "0,99", "9", "4", "70", "0,55", "5"});
        // Words in the price column and no share: the row cannot be calculated, yet its text must
        // survive saving and loading.
        addRow({"", "", "", "", "", "", "€ ohne Anteil", "", "", "", "", ""});
    }
    // Everything the window shows of a mix.
    struct Shown {
        std::string name, datum, eier, kilo;
        bool roll;
        std::vector<std::string> memo;
        std::vector<RecipeRow> rows;
        // The defaulted comparison covers every member, so a field added to the struct is compared
        // without further work.
        bool operator==(const Shown&) const = default;
    };
    Shown shown() {
        // The values are matched by position, so their order has to follow the members of Shown.
        // Four of them are strings, and swapping two would still compile.
        Shown s{m().mix.edt_mixname.text,
                m().mix.edt_datum.text,
                m().mix.edt_eier.text,
                m().mix.edt_kilo.text,
                m().mix.chk_roll.checked,
                m().mix.Memo1.lines,
                {}};
        // Row 0 is the heading; it is included, so a load that damaged it would show up too.
        for (int r = 0; r < m().mix.StringGrid1.rowCount(); ++r)
            s.rows.push_back(m().mix.StringGrid1.row(r));
        return s;
    }
    void save(const std::string& path) {
        // The answer has to be queued before the click; with an empty queue the dialog counts as
        // cancelled.
        ui.saveAnswers.push_back(path);
        runReported(ui, [&] { m().SpeedButton1Click(); });
    }
};

TEST_F(MixFileTest, SavingAnEmptyRecipeWritesOneNumberedIndexPushesAndConfirms) {
    save(dir.file("leer.tdx"));
    ASSERT_EQ(ui.saveRequests.size(), 1u);
    EXPECT_EQ(ui.saveRequests[0].filter, "Tandorix-Mix (*.tdx)|*.tdx");
    EXPECT_EQ(ui.saveRequests[0].defaultExt, "tdx");
    const std::string bytes = test::TempDir::read(dir.file("leer.tdx"));
    // rfind with start 0 can match at the beginning only, so this says that the file starts with
    // the declaration.
    EXPECT_EQ(bytes.rfind(kDecl, 0), 0u);
    EXPECT_NE(bytes.find("<zutaten><index><id>1</id><anteil></anteil>"), std::string::npos)
        << bytes;
    // The search begins one character after the first "<index>", so finding nothing means there is
    // no second row.
    EXPECT_EQ(bytes.find("<index>", bytes.find("<index>") + 1), std::string::npos);
    // Controls nobody touched are written with their defaults: no eggs, quantity 1, an unticked
    // box as 0, and a memo without lines as a single closed element.
    EXPECT_NE(
        bytes.find(
            "<datum>15.12.2026</datum><eier>0</eier><kilo>1</kilo><rollservice>0</rollservice>"
            "<bemerkung/>"),
        std::string::npos);
    EXPECT_EQ(ui.messages,
              (std::vector<RecordedMessage>{{"Datei leer.tdx wurde erfolgreich gespeichert!",
                                             MsgType::Information, MsgButtons::Ok}}));
    EXPECT_EQ(slot(1), dir.file("leer.tdx"));
    ASSERT_EQ(m().mixFiles.historyItems.size(), 1u);
    EXPECT_EQ(m().mixFiles.historyItems[0].caption, "leer.tdx");

    // Loading it gives the empty recipe.
    makeMix();
    runReported(ui, [&] { m().mixFiles.load(dir.file("leer.tdx")); });
    // The heading and one numbered input row.
    EXPECT_EQ(m().mix.StringGrid1.rowCount(), 2);
    EXPECT_EQ(m().mix.StringGrid1.row(1), RecipeRow{{"1"}});
    EXPECT_EQ(m().mix.edt_mixname.text, "");
}

TEST_F(MixFileTest, RoundTripKeepsEveryTextByteForByte) {
    makeMix();
    const Shown before = shown();
    save(dir.file("herbst.tdx"));
    const std::string first = test::TempDir::read(dir.file("herbst.tdx"));
    // Four rows: three with content and the empty input row.
    EXPECT_NE(first.find("<index><id>4</id><anteil></anteil>"), std::string::npos);
    // The euro sign has no place in ISO-8859-1 and is written as the reference &#8364;, while "ö"
    // and "ß" are the single bytes F6 and DF. The literal is broken after \xDF because the "e"
    // that follows is a hex digit.
    EXPECT_NE(
        first.find(
            "<inhalt>Erste Zeile</inhalt><inhalt></inhalt><inhalt>Preis in &#8364;, Gr\xF6\xDF"
            "e 20 mm</inhalt>"),
        std::string::npos);

    m().Button9Click();
    // Shows that the window was really emptied; otherwise the comparison after the load would pass
    // even if the load did nothing.
    ASSERT_NE(shown(), before);
    runReported(ui, [&] { m().mixFiles.load(dir.file("herbst.tdx")); });
    EXPECT_EQ(shown(), before);

    // Saving the loaded mix again has to give the same bytes, which catches a loss that the window
    // itself does not show.
    save(dir.file("wieder.tdx"));
    EXPECT_EQ(test::TempDir::read(dir.file("wieder.tdx")), first);
}

// Each header field reaches its own control and its own element again, through
// the file, the window and an undo step: a field copied into its neighbour's
// place shows up here, whichever way it travels.
TEST_F(MixFileTest, EveryHeaderFieldTravelsToItsOwnControlAndElement) {
    // No two fields have the same value, so a swapped pair cannot go unnoticed. The ticked box is
    // -1 here and has to be written as -1 again.
    const std::string header =
        "<name>Sommer</name><datum>02.03.2026</datum><eier>7</eier><kilo>3,5</kilo>"
        "<rollservice>-1</rollservice><bemerkung><inhalt>Nur eine Zeile</inhalt></bemerkung>";
    dir.write("kopf.tdx", kDecl + "<tandorix>" + header + "</tandorix>");
    const auto expectControls = [&](const char* when) {
        EXPECT_EQ(m().mix.edt_mixname.text, "Sommer") << when;
        EXPECT_EQ(m().mix.edt_datum.text, "02.03.2026") << when;
        EXPECT_EQ(m().mix.edt_eier.text, "7") << when;
        EXPECT_EQ(m().mix.edt_kilo.text, "3,5") << when;
        EXPECT_TRUE(m().mix.chk_roll.checked) << when;
        EXPECT_EQ(m().mix.Memo1.lines, std::vector<std::string>{"Nur eine Zeile"}) << when;
    };

    runReported(ui, [&] { m().mixFiles.load(dir.file("kopf.tdx")); });
    // The window was still untouched, so this load has no unsaved mix to ask about.
    ASSERT_TRUE(ui.messages.empty());
    expectControls("loaded");

    save(dir.file("wieder.tdx"));
    // The root tag is part of the search text, so the fields must follow it directly and in this
    // order.
    EXPECT_NE(test::TempDir::read(dir.file("wieder.tdx")).find("<tandorix>" + header),
              std::string::npos)
        << test::TempDir::read(dir.file("wieder.tdx"));

    // Emptying the mix is a step of its own for undo, so a single undo has to bring all header
    // fields back.
    m().Button9Click();
    m().Rckgngig1Click();
    expectControls("undone");
}

TEST_F(MixFileTest, CancelledSaveDoesNothing) {
    makeMix();
    const std::string settingsBefore = ini();
    // No answer was queued, so the dialog is cancelled.
    runReported(ui, [&] { m().SpeedButton1Click(); });
    EXPECT_EQ(ui.saveRequests.size(), 1u);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(ini(), settingsBefore);
    // Looks at the whole folder and not at one name, as a cancelled save has no name to look for.
    for (const auto& entry : std::filesystem::directory_iterator(dir.fsPath()))
        EXPECT_NE(entry.path().extension(), ".tdx") << entry.path();
}

TEST_F(MixFileTest, FailedWriteIsReportedWithItsReasonAndLeavesHistoryAndOldFileAlone) {
    dir.write("alt.tdx", "alter Inhalt");
    // A plain file used as a folder in the path makes the first target impossible to create.
    dir.write("ordner", "eine Datei, kein Ordner");
    // The second target is taken by a folder. Both failures come from the kind of entry and not
    // from permissions, so they also happen to a user who may write anywhere.
    std::filesystem::create_directory(dir.file("ist_ordner.tdx"));
    makeMix();
    for (const std::string& target :
         {dir.file("ordner") + "/mix.tdx", dir.file("ist_ordner.tdx")}) {
        // Leaves exactly one message per target to count.
        ui.messages.clear();
        save(target);
        ASSERT_EQ(ui.messages.size(), 1u) << target;
        EXPECT_EQ(ui.messages[0].type, MsgType::Error);
        EXPECT_EQ(ui.messages[0].text.rfind("Der Mix wurde nicht gespeichert.\n", 0), 0u)
            << ui.messages[0].text;
        EXPECT_NE(ui.messages[0].text.find(target), std::string::npos) << ui.messages[0].text;
        // A failed save must not reach the recent files, neither in the settings nor in the menu.
        EXPECT_EQ(slot(1), "leer");
        EXPECT_TRUE(m().mixFiles.historyItems.empty());
    }
    EXPECT_EQ(test::TempDir::read(dir.file("alt.tdx")), "alter Inhalt");
    // A temporary file named after its target would have ".tdx." in the middle of its name.
    for (const auto& entry : std::filesystem::directory_iterator(dir.fsPath()))
        EXPECT_EQ(entry.path().string().find(".tdx."), std::string::npos)
            << "temporary file left: " << entry.path();
}

TEST_F(MixFileTest, SavedFileStaysSavedWhenTheSettingsCannotBeWritten) {
    // A folder of this name cannot be written as a file, so storing the history has to fail.
    std::filesystem::create_directory(dir.file("options.ini"));
    save(dir.file("mix.tdx"));
    EXPECT_TRUE(std::filesystem::is_regular_file(dir.file("mix.tdx")));
    // The save is confirmed as usual, and the failure to store the history brings no second
    // message.
    EXPECT_EQ(ui.messages,
              (std::vector<RecordedMessage>{{"Datei mix.tdx wurde erfolgreich gespeichert!",
                                             MsgType::Information, MsgButtons::Ok}}));
    EXPECT_TRUE(m().mixFiles.historyItems.empty());
}

// Two thousand bytes whose entities expand to ten megabytes of mix name.
std::string expandingName() {
    // With e0 at 1,000 characters, e1 has 100 of them and makes 100,000, and the name has 100 of
    // e1 and makes 10,000,000. The references themselves take 400 bytes per level.
    std::string e1, name;
    for (int i = 0; i < 100; ++i) e1 += "&e0;";
    for (int i = 0; i < 100; ++i) name += "&e1;";
    return kDecl + "<!DOCTYPE tandorix [<!ENTITY e0 \"" + std::string(1000, 'x') +
           "\"><!ENTITY e1 \"" + e1 + "\">]><tandorix><name>" + name + "</name></tandorix>";
}

// Every way a load can fail leaves the mix on screen as it was, and the recent
// files too: a path enters them only with its mix on screen.
TEST_F(MixFileTest, FailedLoadKeepsTheCurrentMixAndTheHistory) {
    // The rows stop at different depths: broken or empty XML, a root whose case is wrong, an
    // element with a child where text belongs, and a bad boolean. The last two come after a
    // readable name "neu", so they show that nothing is put on screen before the whole file was
    // accepted.
    const struct {
        const char* name;
        std::string bytes;
        std::string message;
    } cases[] = {
        {"kaputt.tdx", kDecl + "<tandorix><name>x</name>", kLoadError},
        {"leer.tdx", "", kLoadError},
        {"wurzel.tdx", kDecl + "<Tandorix><name>x</name></Tandorix>", kLoadError},
        {"element.tdx",
         kDecl + "<tandorix><name>neu</name><zutaten><index><anteil><b>5</b></anteil></index>"
                 "</zutaten></tandorix>",
         "Element \"anteil\" enthält keinen einzelnen Textknoten"},
        {"bool.tdx",
         kDecl + "<tandorix><name>neu</name><rollservice>vielleicht</rollservice></tandorix>",
         "'vielleicht' ist kein gültiger boolescher Wert"},
        {"entitaeten.tdx", expandingName(), kLoadError},
    };
    makeMix();
    const Shown before = shown();
    for (const auto& c : cases) {
        dir.write(c.name, c.bytes);
        ui.messages.clear();
        // Taken anew for each row, so a slot changed by one file is not blamed on the next.
        const std::string head = slot(1);
        runReported(ui, [&] { m().mixFiles.load(dir.file(c.name)); });
        // Exactly one message, although the mix on screen has unsaved changes: the file is read
        // first, and the question about saving comes only when there is something to replace the
        // mix.
        EXPECT_EQ(ui.messages,
                  (std::vector<RecordedMessage>{{c.message, MsgType::Error, MsgButtons::Ok}}))
            << c.name;
        EXPECT_EQ(shown(), before) << c.name;
        EXPECT_EQ(slot(1), head) << c.name;
    }
    ui.messages.clear();
    // A missing file gives the same message as an unreadable one.
    runReported(ui, [&] { m().mixFiles.load(dir.file("fehlt.tdx")); });
    EXPECT_EQ(ui.messages, std::vector<RecordedMessage>{kLoadFailed});
    EXPECT_EQ(shown(), before);
}

// A file beyond the mix bounds, or a compressed one, is the load error and
// never reaches the recent files.
TEST_F(MixFileTest, OversizedOrCompressedFilesNeverReachTheHistory) {
    std::string rows;
    // Runs from 0 to 10000 inclusive and so makes 10,001 rows, one above ten thousand.
    for (int i = 0; i <= 10000; ++i) rows += "<i/>";
    dir.write("viele.tdx", kDecl + "<tandorix><zutaten>" + rows + "</zutaten></tandorix>");
    dir.write("gross.tdx", kDecl + "<tandorix><name>x</name></tandorix>");
    // Grows the small file to 8 MiB and one byte, that is 8,388,609 bytes, without building the
    // text in memory.
    std::filesystem::resize_file(dir.file("gross.tdx"), (std::size_t{8} << 20) + 1);
    makeMix();
    const Shown before = shown();
    const std::string head = slot(1);
    // The first two files are made here; the compressed one is read from the source tree, so the
    // test needs that tree at run time.
    for (const std::string& file :
         {dir.file("viele.tdx"), dir.file("gross.tdx"),
          std::string(TZ_SOURCE_DIR) + "/tests/fuzz/corpus/mix_reader/gzip_compressed.tdx"}) {
        ui.messages.clear();
        runReported(ui, [&] { m().mixFiles.load(file); });
        EXPECT_EQ(ui.messages, std::vector<RecordedMessage>{kLoadFailed}) << file;
        EXPECT_EQ(shown(), before) << file;
        EXPECT_EQ(slot(1), head) << file;
    }
}

// "Abbrechen" on the question for the changed mix keeps the mix and the history.
TEST_F(MixFileTest, CancelledQuestionLeavesTheHistoryAlone) {
    dir.write("anderer.tdx", kDecl + "<tandorix><name>Anderer</name></tandorix>");
    makeMix();
    const Shown before = shown();
    // Taken after makeMix, so a later difference could come only from the load.
    const std::string settingsBefore = ini();
    ui.answers.push_back(MsgResult::Cancel);
    runReported(ui, [&] { m().mixFiles.load(dir.file("anderer.tdx")); });
    // The file is readable, so the question is reached, and Cancel then ends the load without
    // another message.
    EXPECT_EQ(ui.messages,
              (std::vector<RecordedMessage>{{"Der Mix wurde geändert. Speichern?", MsgType::Warning,
                                             MsgButtons::YesNoCancel}}));
    EXPECT_EQ(shown(), before);
    EXPECT_EQ(ini(), settingsBefore);
    EXPECT_TRUE(m().mixFiles.historyItems.empty());
}

// The history only follows a mix on screen: a settings file that cannot be
// written keeps no mix from the screen, as it keeps no mix from the disk.
TEST_F(MixFileTest, LoadShowsTheMixWhenTheHistoryCannotBeWritten) {
    makeMix();
    const Shown saved = shown();
    save(dir.file("mix.tdx"));
    // The save before this wrote the history into options.ini, and a folder can only be created
    // once that file is gone.
    std::filesystem::remove(dir.file("options.ini"));
    std::filesystem::create_directory(dir.file("options.ini"));
    m().Button9Click();
    // The window must differ from the saved mix here, or the load would prove nothing.
    ASSERT_NE(shown(), saved);
    ui.messages.clear();
    runReported(ui, [&] { m().mixFiles.load(dir.file("mix.tdx")); });
    // Neither a question, since the emptied mix has nothing to save, nor a complaint about the
    // settings.
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(shown(), saved);
    // The folder is still in place, so the failed attempt to store the history did not replace it.
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("options.ini")));
}

TEST_F(MixFileTest, FileWithOnlyANameEmptiesDateAndQuantityAndEggsFallBackToZero) {
    dir.write("name.tdx", kDecl + "<tandorix><name>Nur Name</name></tandorix>");
    makeMix();
    runReported(ui, [&] { m().mixFiles.load(dir.file("name.tdx")); });
    // Only the question for the changed mix on screen, answered "Nein".
    EXPECT_EQ(ui.messages,
              (std::vector<RecordedMessage>{{"Der Mix wurde geändert. Speichern?", MsgType::Warning,
                                             MsgButtons::YesNoCancel}}));
    // Missing elements do not bring back the defaults of a new recipe: the quantity becomes empty
    // and not 1, and the date stays empty too, while the eggs become 0.
    EXPECT_EQ(m().mix.edt_mixname.text, "Nur Name");
    EXPECT_EQ(m().mix.edt_datum.text, "");
    EXPECT_EQ(m().mix.edt_kilo.text, "");
    EXPECT_EQ(m().mix.edt_eier.text, "0");
    EXPECT_FALSE(m().mix.chk_roll.checked);
    EXPECT_TRUE(m().mix.Memo1.lines.empty());
    EXPECT_EQ(m().mix.StringGrid1.rowCount(), 2);
}

TEST_F(MixFileTest, LoadedFieldsRowsAndRemarks) {
    // The ids in the file are 9, 8 and none at all, and the second row has nothing but its id. The
    // rows are expected under the numbers 1 to 3, so the stored id is not used.
    dir.write("mix.tdx",
              kDecl +
                  "<tandorix>\n <rollservice>True</rollservice>\n "
                  "<bemerkung><inhalt>a</inhalt><inhalt></inhalt>"
                  "<inhalt>b\nc</inhalt></bemerkung>\n <zutaten>\n"
                  "  <index><id>9</id><anteil>50</anteil><beschreibung>Eins</beschreibung>" +
                  kNumbers +
                  "</index>\n"
                  "  <index><id>8</id></index>\n"
                  "  <index><gruppe>Drei</gruppe><anteil>50</anteil>" +
                  kNumbers +
                  "</index>\n"
                  " </zutaten>\n</tandorix>");
    runReported(ui, [&] { m().mixFiles.load(dir.file("mix.tdx")); });
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_TRUE(m().mix.chk_roll.checked);
    // A line break inside a remark starts a new line, as in the memo.
    EXPECT_EQ(m().mix.Memo1.lines, (std::vector<std::string>{"a", "", "b", "c"}));
    // The row after the empty one is shown too; the grid ends with one empty numbered row.
    ASSERT_EQ(m().mix.StringGrid1.rowCount(), 5);
    EXPECT_EQ(m().mix.StringGrid1.cell(ColId, 1), "1");
    EXPECT_EQ(m().mix.StringGrid1.cell(ColDescription, 1), "Eins");
    // An empty row in the middle keeps its place and does not end the reading.
    EXPECT_EQ(m().mix.StringGrid1.row(2), RecipeRow{{"2"}});
    EXPECT_EQ(m().mix.StringGrid1.cell(ColGroup, 3), "Drei");
    EXPECT_EQ(m().mix.StringGrid1.row(4), RecipeRow{{"4"}});
    // The two shares of 50 add up to 100, and the empty row between them counts for nothing. The
    // blank at the end belongs to the label.
    EXPECT_EQ(m().summary.lbl_prozent_prozent, "100% ");
}

// The shares and prices decide the costs, as when typed: a stored cost that
// disagrees with them is replaced, a consistent one stays as it is.
TEST_F(MixFileTest, LoadedCostsComeFromShareAndPrice) {
    // Builds one row with the other numeric cells fixed, so share, cost and price are what differs
    // between the files.
    const auto row = [](const std::string& share, const std::string& cost,
                        const std::string& price) {
        return "<index><anteil>" + share + "</anteil><euro>" + cost + "</euro><euro-kg>" + price +
               "</euro-kg><prot>1</prot><fett>2</fett><khd>3</khd><h2o>4</h2o></index>";
    };
    dir.write("kosten.tdx",
              kDecl + "<tandorix><zutaten>" + row("100", "0,01", "2,80") + "</zutaten></tandorix>");
    dir.write("stimmig.tdx", kDecl + "<tandorix><zutaten>" + row("40", "1,00", "2,50") +
                                 row("30,5", "0,30", "0,99") + "</zutaten></tandorix>");
    runReported(ui, [&] { m().mixFiles.load(dir.file("kosten.tdx")); });
    EXPECT_TRUE(ui.messages.empty());
    // 100 % of 2,80 is 2,80, so the stored 0,01 is replaced.
    EXPECT_EQ(m().mix.StringGrid1.cell(ColCost, 1), "2,80");
    EXPECT_EQ(m().summary.lbl_preis_preis, "2,80 € ");
    runReported(ui, [&] { m().mixFiles.load(dir.file("stimmig.tdx")); });
    // 40 % of 2,50 is 1,00 and 30,5 % of 0,99 is 0,30 after rounding, as stored. Together they
    // give the 1,30 of the summary.
    EXPECT_EQ(m().mix.StringGrid1.cell(ColCost, 1), "1,00");
    EXPECT_EQ(m().mix.StringGrid1.cell(ColCost, 2), "0,30");
    EXPECT_EQ(m().summary.lbl_preis_preis, "1,30 € ");
}

TEST_F(MixFileTest, LoadingShowsTheTipsPanelOnlyWhenTipsAreOn) {
    dir.write("mix.tdx", kDecl + "<tandorix/>");
    runReported(ui, [&] { m().mixFiles.load(dir.file("mix.tdx")); });
    EXPECT_FALSE(m().panels.pnl_tipsVisible);
    // Stored while the window is running: the second load of the same file has to see it, so the
    // setting is read at each load and not once at the start.
    m().settings().store(SettingKey::Tips, "-1");
    runReported(ui, [&] { m().mixFiles.load(dir.file("mix.tdx")); });
    EXPECT_TRUE(m().panels.pnl_tipsVisible);
}

TEST_F(MixFileTest, OpenShowsTheDialogAndRemembersTheChosenFile) {
    dir.write("mix.tdx", kDecl + "<tandorix><name>Gew\xE4hlt</name></tandorix>");
    m().ffnen1Click();  // cancelled
    EXPECT_EQ(m().mix.edt_mixname.text, "");
    ui.openAnswers.push_back(dir.file("mix.tdx"));
    m().SpeedButton2Click();
    // The cancelled dialog counts as well, so both controls have asked for a file.
    ASSERT_EQ(ui.openRequests.size(), 2u);
    EXPECT_EQ(ui.openRequests[1].filter, "Tandorix-Mix (*.tdx)|*.tdx");
    EXPECT_EQ(ui.openRequests[1].defaultExt, "tdx");
    EXPECT_EQ(m().mix.edt_mixname.text, "Gewählt");
    // No answer is queued, so this dialog is cancelled. It matters only for the name it proposes,
    // which is the file loaded last.
    runReported(ui, [&] { m().Button7Click(); });
    EXPECT_EQ(ui.openRequests[2].fileName, dir.file("mix.tdx"));
}

TEST_F(MixFileTest, HistoryItemLoadsItsSlotWithoutDialogAndMovesItToTheHead) {
    std::string text = "[history]\n";
    for (int n = 1; n <= 10; ++n) {
        const std::string name = "mix" + std::to_string(n) + ".tdx";
        dir.write(name,
                  kDecl + "<tandorix><name>Nummer " + std::to_string(n) + "</name></tandorix>");
        // Writes the slots as the settings file holds them, datei1 to datei10, so slot and file
        // number agree at the start.
        text += "datei" + std::to_string(n) + "=" + dir.file(name) + "\n";
    }
    dir.write("options.ini", text);
    // The entries came from outside the window, so the menu has to be built again before an item
    // can be clicked.
    m().mixFiles.rebuildHistoryMenu();
    runReported(ui, [&] { m().OnHistoryItemClick(4); });
    EXPECT_TRUE(ui.openRequests.empty());
    EXPECT_FALSE(m().mixFiles.historyflag);
    EXPECT_EQ(m().mix.edt_mixname.text, "Nummer 4");
    // The open dialog follows the file although it was never shown.
    EXPECT_EQ(m().mixFiles.OpenDialog1.fileName, dir.file("mix4.tdx"));
    // Slot 4 moves to the head, 1 to 3 each go down by one, and 5 to 10 keep their places. No
    // entry is doubled or lost.
    const std::vector<int> order{4, 1, 2, 3, 5, 6, 7, 8, 9, 10};
    for (int n = 1; n <= 10; ++n)
        EXPECT_EQ(slot(n), dir.file("mix" + std::to_string(order[static_cast<std::size_t>(n - 1)]) +
                                    ".tdx"));
    EXPECT_EQ(m().mixFiles.historyItems[0].caption, "mix4.tdx");

    // A missing file keeps its slot; the flag is spent whatever the outcome.
    std::filesystem::remove(dir.file("mix10.tdx"));
    runReported(ui, [&] { m().OnHistoryItemClick(10); });
    EXPECT_EQ(ui.messages, std::vector<RecordedMessage>{kLoadFailed});
    EXPECT_FALSE(m().mixFiles.historyflag);
    EXPECT_EQ(slot(10), dir.file("mix10.tdx"));
}

TEST_F(MixFileTest, TwoFilesOfOneNameShowTwoItemsEachLoadingItsOwn) {
    std::filesystem::create_directories(dir.file("a"));
    std::filesystem::create_directories(dir.file("b"));
    dir.write("a/mix.tdx", kDecl + "<tandorix><name>A</name></tandorix>");
    dir.write("b/mix.tdx", kDecl + "<tandorix><name>B</name></tandorix>");
    runReported(ui, [&] { m().mixFiles.load(dir.file("a/mix.tdx")); });
    runReported(ui, [&] { m().mixFiles.load(dir.file("b/mix.tdx")); });
    ASSERT_EQ(m().mixFiles.historyItems.size(), 2u);
    EXPECT_EQ(m().mixFiles.historyItems[0].caption, "mix.tdx");
    EXPECT_EQ(m().mixFiles.historyItems[1].caption, "mix.tdx");
    // The click passes the item's tag and not its caption, which is the same for both. A was
    // loaded first and is therefore the second item.
    runReported(ui, [&] { m().OnHistoryItemClick(m().mixFiles.historyItems[1].tag); });
    EXPECT_EQ(m().mix.edt_mixname.text, "A");
}

TEST_F(MixFileTest, ItemsDoNothingAfterTheHistoryWasCleared) {
    dir.write("mix.tdx", kDecl + "<tandorix><name>X</name></tandorix>");
    runReported(ui, [&] { m().mixFiles.load(dir.file("mix.tdx")); });
    // Empties the mix, so a load by the old item would be seen in the name field.
    m().Button9Click();
    // Cleared, but the restart message closed without OK: the old items stay.
    ui.answers = {MsgResult::Yes, MsgResult::Cancel};
    m().Historylschen1Click();
    EXPECT_EQ(ui.newInstances, 0);
    EXPECT_FALSE(m().closed);
    // The menu still shows the item although its slot is already empty, which is the state the
    // click below needs.
    ASSERT_EQ(m().mixFiles.historyItems.size(), 1u);
    ui.messages.clear();
    // With nothing in the slot there is neither an error nor a file dialog.
    runReported(ui, [&] { m().OnHistoryItemClick(1); });
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_TRUE(ui.openRequests.empty());
    EXPECT_EQ(m().mix.edt_mixname.text, "");
    EXPECT_EQ(slot(1), "leer");
}

// The history must never break the settings file: a path with a line break would
// otherwise write keys of its own into it.
TEST_F(MixFileTest, PathWithLineBreakNeverReachesTheSettingsFile) {
    // One folder whose name holds two line breaks. Written raw after "datei1=", the path would end
    // that line and set tips to 0 in a section of its own.
    std::filesystem::create_directories(dir.file("x\n[options]\ntips=0"));
    dir.write("options.ini",
              "[version]\nver=2.0\n[history]\ndatei1=/alt.tdx\n[options]\ntips=-1\nkhd=50\n");
    const std::string settingsBefore = ini();
    // The file name adds a carriage return, so both kinds of line break are in the path.
    const std::string path = dir.file("x\n[options]\ntips=0") + "/mix\r.tdx";
    makeMix();
    save(path);
    // The path is a valid file name and the mix is saved there; it is only kept out of the
    // settings.
    EXPECT_TRUE(std::filesystem::is_regular_file(path));
    EXPECT_EQ(ui.messages.back().text, "Datei mix\r.tdx wurde erfolgreich gespeichert!");
    EXPECT_EQ(ini(), settingsBefore);

    m().Button9Click();
    ui.messages.clear();
    // Loading takes the same way into the history as saving does, so it is tried with the same
    // path.
    runReported(ui, [&] { m().mixFiles.load(path); });
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(m().mix.edt_mixname.text, "Herbst-Mix äöü €");
    EXPECT_EQ(ini(), settingsBefore);
    // The entry that was there before is neither replaced nor pushed down.
    ASSERT_EQ(m().mixFiles.historyItems.size(), 1u);
    EXPECT_EQ(m().mixFiles.historyItems[0].caption, "alt.tdx");
}

}  // namespace
}  // namespace tz
