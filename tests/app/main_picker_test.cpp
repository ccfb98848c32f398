// The picker's handlers on the main window: opening with the reload handshake,
// the group filter, taking ingredients, sorting, banding and "Bearbeiten".
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/main.h"
#include "database/edit.h"
#include "database/list_order.h"
#include "tests/support/db_builder.h"
#include "tests/support/main_fixture.h"

namespace tz {
namespace {

using Records = std::vector<test::Db::Record>;
using test::Db;

// Date and highest id are fixed because the picker tests do not depend on them. Either list may be
// empty, which gives a database without groups or without records.
std::string databaseXml(std::vector<std::string> groups, Records records) {
    return Db{.datum = "1.1.2026",
              .idmax = "9",
              .groups = std::move(groups),
              .records = std::move(records)};
}

// Has to stand before kPickerDb, which copies it during static initialisation; objects in one
// source file are built in the order they are written.
const std::vector<std::string> kGroups = {"Binder", "Eier"};
// The ids 3, 10, 2 are in neither rising nor falling order, so file order and sorted order can be
// told apart. The 10 also separates sorting by number from sorting by text, where it would come
// before 2.
const std::string kPickerDb = databaseXml(
    kGroups, {Db::distinct("3", "Binder", "Gluten"), Db::distinct("10", "Eier", "Vollei"),
              Db::distinct("2", "Binder", "Weizenkleber")});
const char* const kLoadErrorText =
    "Ladefehler: Keine gültige Tandorix-Datei oder Datei beschädigt!";

// Records the progress of long loads and can act while one runs, as a user would.
class LoadingUi : public test::FakeUi {
public:
    // Stays empty when a read reports no progress, which is how the tests tell a load with
    // progress from a silent one.
    std::vector<int> percents;
    int progressEnded = 0;
    // Called on each progress report, in the middle of the load, so handlers called from it
    // re-enter the main window while the picker is still reading.
    std::function<void()> duringLoad;

    void progress(const std::string& text, int percent) override {
        EXPECT_EQ(text, "Datenbank wird geladen ...");
        percents.push_back(percent);
        if (duringLoad) duringLoad();
    }
    void progressDone() override { ++progressEnded; }
};

class MainPickerTest : public test::MainWindowFixtureWith<LoadingUi> {
protected:
    // Starts the main window with the database db.tdd holding `db` (none when empty).
    Tfrm_main& start(const std::string& db, const std::string& moreSettings = "") {
        // The files must be on disk before the base start() runs, since the window reads them
        // while starting.
        useDatabase(db, moreSettings);
        main = &MainWindowFixtureWith::start();
        // Each call replaces the editor, so its link flags are fresh, while the sort state in
        // order carries over. The fixed date keeps results independent of the day the test runs.
        editor = std::make_unique<Tfrm_db>(ui, main->settings(), Locale::german(), [] {
            return Date{2026, 12, 15};
        });
        main->pickerLink.frm_db = editor.get();
        main->pickerLink.editorLink = &editor->link;
        // Picker and editor get the same sort state; SortStateIsSharedWithTheEditor depends on
        // this.
        main->pickerLink.listOrder = &order;
        editor->listOrder = &order;
        return *main;
    }
    // Asks the picker to read the file named in the settings on its next opening.
    void requestReload(const std::string& file) {
        // Both settings together make the request, and nothing is read yet: the next Button2Click
        // picks it up.
        main->settings().store(SettingKey::Database, file);
        main->settings().store(SettingKey::Reload, "1");
    }
    // Goes by display position, so the result reflects the current filter and sorting and not the
    // order in the file.
    std::vector<std::string> listed(int column) const {
        std::vector<std::string> out;
        for (std::size_t p = 0; p < main->picker.rowCount(); ++p)
            out.emplace_back(main->picker.cell(p, column));
        return out;
    }
    // Setting the text alone changes nothing in the list; the handler applies it. The text need
    // not be one of the entries, which some tests use to get an empty list.
    void filterBy(const std::string& text) {
        main->picker.ComboBox1Text = text;
        main->ComboBox1Change();
    }
    std::string reloadSetting() { return main->settings().stored(SettingKey::Reload).value_or(""); }

    // Declared before the editor, which keeps a pointer to it, so that it is destroyed after the
    // editor.
    ListSortState order;
    Tfrm_main* main = nullptr;
    std::unique_ptr<Tfrm_db> editor;
};

TEST_F(MainPickerTest, StartupFillsCountGroupsAndList) {
    struct Case {
        std::string db;
        std::string count;
        std::vector<std::string> groups;
    };
    // The last case has a record in "Binder" but an empty group list and still offers just "Alle":
    // the entries come from the file's group list, not from the groups its records name.
    const std::vector<Case> cases = {
        {kPickerDb, "Datensätze: 3", {"Alle", "Binder", "Eier"}},
        {databaseXml(kGroups, {}), "Datensätze: 0", {"Alle", "Binder", "Eier"}},
        {databaseXml({}, {Db::distinct("1", "Binder", "Gluten")}), "Datensätze: 1", {"Alle"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        Tfrm_main& m = start(c.db);
        EXPECT_EQ(m.StatusBar1[0], c.count);
        EXPECT_EQ(m.picker.ComboBox1Items, c.groups);
        EXPECT_EQ(m.picker.ComboBox1Text, "Alle");
    }
    EXPECT_TRUE(ui.percents.empty());  // start-up lets no events through
}

// Builds the window directly because the settings must hold a relative path. The expected value is
// a plain concatenation, so dir.path() has to end with a separator.
TEST_F(MainPickerTest, RelativeDatabasePathMeansTheProgramFolder) {
    dir.write("db.tdd", kPickerDb);
    dir.write("options.ini", "[datenbank]\ndatei=db.tdd\n");
    Tfrm_main m(ui, dir.path(), Locale::german(), [] { return Date{2026, 12, 15}; });
    m.FormCreate();
    EXPECT_EQ(m.settings().currentDatabase(), dir.path() + "db.tdd");
    EXPECT_EQ(m.StatusBar1[0], "Datensätze: 3");
}

// The tips panel is switched on in the settings, so its staying hidden shows that opening stops
// after the slide when there is no database.
TEST_F(MainPickerTest, OpeningWithoutDatabaseOnlySlides) {
    Tfrm_main& m = start("", "[options]\ntips=-1\n");
    m.Button2Click();
    EXPECT_TRUE(m.panels.scaleSlide.open);
    EXPECT_EQ(m.panels.scaleSlide.value, 581);
    EXPECT_FALSE(m.panels.pnl_tipsVisible);  // the settings were not read
    m.Button3Click();
    EXPECT_FALSE(m.panels.scaleSlide.open);
    EXPECT_EQ(m.panels.scaleSlide.value, 583);
}

// Stricter than the options window, which ticks its box for a stored "1" as well. Closing that
// window writes "-1", the one value of these three that shows the panel.
TEST_F(MainPickerTest, TipsPanelShowsOnlyForMinusOne) {
    for (const char* tips : {"-1", "1", "0"}) {
        SCOPED_TRACE(tips);
        Tfrm_main& m = start(kPickerDb, std::string("[options]\ntips=") + tips + "\n");
        m.Button2Click();
        EXPECT_EQ(m.panels.pnl_tipsVisible, std::string(tips) == "-1");
    }
}

TEST_F(MainPickerTest, ReopeningWithoutReloadKeepsFilterAndOrder) {
    Tfrm_main& m = start(kPickerDb);
    filterBy("Binder");
    m.ListView1ColumnClick(2);
    const std::vector<std::string> shown = listed(IngredientRecord::Beschreibung);
    EXPECT_EQ(shown, (std::vector<std::string>{"Gluten", "Weizenkleber"}));
    // The file on disk is now empty, so a read during the reopening would clear the list and be
    // noticed.
    dir.write("db.tdd", databaseXml({}, {}));  // changed on disk, but nobody asked
    m.Button2Click();
    EXPECT_EQ(listed(IngredientRecord::Beschreibung), shown);
    EXPECT_EQ(m.picker.ComboBox1Text, "Binder");
    EXPECT_TRUE(ui.percents.empty());
}

TEST_F(MainPickerTest, RequestedReloadReadsOnceWithProgressAndReports) {
    // 2000 records make the load long enough to report progress; the expectation on percents
    // further down needs that.
    Db db{.datum = "1.1.2026", .idmax = "9", .groups = {"Eier"}, .groupElement = "x"};
    for (int i = 0; i < 2000; ++i)
        db.records.push_back(Db::distinct(std::to_string(i), "Eier", "Ei"));
    db.writeTo(dir, "neu.tdd");
    Tfrm_main& m = start(kPickerDb);
    // A filter is set first so that the return to "Alle" after the reload can be seen.
    filterBy("Binder");
    requestReload(dir.file("neu.tdd"));
    // The success message takes its name from the editor's link when that is set, so the status
    // bar says war.tdd although neu.tdd was read.
    editor->link.opened = "/wo/der/editor/war.tdd";
    m.Button2Click();
    EXPECT_EQ(m.settings().currentDatabase(), dir.file("neu.tdd"));
    EXPECT_EQ(m.StatusBar1[0], "Datensätze: 2000");
    EXPECT_EQ(m.StatusBar1[1], "Datenbankdatei \"war.tdd\" erfolgreich geladen !");
    EXPECT_EQ(m.picker.ComboBox1Items, (std::vector<std::string>{"Alle", "Eier"}));
    EXPECT_EQ(m.picker.ComboBox1Text, "Alle");
    EXPECT_EQ(m.picker.rowCount(), 2000u);
    EXPECT_EQ(reloadSetting(), "0");
    EXPECT_FALSE(editor->link.lstchange);
    EXPECT_FALSE(ui.percents.empty());
    EXPECT_EQ(ui.progressEnded, 1);
    EXPECT_TRUE(ui.messages.empty());

    // Emptied so that new entries can only come from the second opening. The reload setting is
    // back at "0" and the change flag cleared, so no request is left.
    ui.percents.clear();
    m.Button2Click();  // spent: nothing is read again
    EXPECT_TRUE(ui.percents.empty());
}

// The reload setting is not touched here; the editor's flag is enough by itself, and the same path
// is read again with its new content.
TEST_F(MainPickerTest, EditorChangeFlagAloneAsksForTheReload) {
    Tfrm_main& m = start(kPickerDb);
    dir.write("db.tdd", databaseXml(kGroups, {Db::distinct("1", "Eier", "Eipulver")}));
    editor->link.lstchange = true;
    m.Button2Click();
    EXPECT_EQ(listed(IngredientRecord::Beschreibung), std::vector<std::string>{"Eipulver"});
    EXPECT_FALSE(editor->link.lstchange);
    // The editor named no file yet: the one just read is reported.
    EXPECT_EQ(m.StatusBar1[1], "Datenbankdatei \"db.tdd\" erfolgreich geladen !");
}

TEST_F(MainPickerTest, InputDuringALongLoadWaitsForItsEnd) {
    Records records;
    for (int i = 0; i < 2000; ++i) records.push_back(Db::distinct(std::to_string(i), "Eier", "Ei"));
    dir.write("neu.tdd", databaseXml(kGroups, records));
    Tfrm_main& m = start(kPickerDb);
    // With a row selected, the double click during the load would have something to take; without
    // one it would do nothing anyway and prove nothing.
    m.picker.select(0);
    requestReload(dir.file("neu.tdd"));
    int rounds = 0;
    // Tries reopening, filtering, sorting, taking and editing on each progress report. Without the
    // busy guard these could start a second load or change the list halfway through.
    ui.duringLoad = [&] {
        ++rounds;
        m.Button2Click();
        m.picker.ComboBox1Text = "Binder";
        m.ComboBox1Change();
        m.ListView1ColumnClick(2);
        m.ListView1DblClick();
        m.Button1Click();
        // The list still shows the old document until the new one is complete.
        EXPECT_EQ(m.picker.rowCount(), 3u);
    };
    m.Button2Click();
    // Makes sure the callback ran at all; otherwise the checks below would pass without any input
    // having been tried.
    EXPECT_GT(rounds, 0);
    EXPECT_FALSE(m.picker.busy);
    EXPECT_EQ(m.picker.rowCount(), 2000u);
    EXPECT_EQ(m.picker.ComboBox1Text, "Alle");
    // Two rows are the header and one blank line, so the double click took nothing. Likewise the
    // untouched sort column, the absent editor window and the "Alle" filter show that the other
    // inputs were dropped.
    EXPECT_EQ(m.mix.StringGrid1.rowCount(), 2);
    EXPECT_EQ(order.previousColumn, 0);
    EXPECT_TRUE(ui.shownModal.empty());
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(MainPickerTest, ReloadOfAMissingFileWarnsOnceThenOnlySlides) {
    Tfrm_main& m = start(kPickerDb);
    requestReload(dir.file("fehlt.tdd"));
    m.Button2Click();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0],
              (test::RecordedMessage{kLoadErrorText, MsgType::Error, MsgButtons::Ok}));
    // The path in use has already moved to the missing file while the list still shows the old
    // rows. The request stays open too, with the setting at "1" and the flag raised.
    EXPECT_EQ(m.settings().currentDatabase(), dir.file("fehlt.tdd"));
    EXPECT_EQ(reloadSetting(), "1");
    EXPECT_TRUE(editor->link.lstchange);
    EXPECT_EQ(m.picker.rowCount(), 3u);
    EXPECT_EQ(m.StatusBar1[0], "Datensätze: 3");

    // The request is still stored, yet further openings neither try again nor warn; they just move
    // the slide.
    m.Button2Click();
    m.Button2Click();
    EXPECT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(m.panels.scaleSlide.open);

    // Filtering does go to the file, so each of the two changes brings its own warning: one from
    // the reload plus two makes three.
    filterBy("Eier");
    filterBy("Eie");
    EXPECT_EQ(ui.messages.size(), 3u);
    EXPECT_EQ(m.picker.rowCount(), 3u);  // the list keeps its rows
}

TEST_F(MainPickerTest, BrokenFileOnReloadKeepsListsAndRequest) {
    struct Case {
        const char* content;
        const char* reloadAfter;
    };
    // The setting depends on how far reading got: a file that cannot be parsed leaves it at "1",
    // one that parses but has the wrong root sets it to "0". The editor's flag stays raised in
    // both cases.
    const std::vector<Case> cases = {
        {"<tandorix><zutaten>", "1"},                 // not well-formed: request kept
        {"<?xml version=\"1.0\"?><Tandorix/>", "0"},  // wrong root: request spent
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        ui.messages.clear();
        Tfrm_main& m = start(kPickerDb);
        dir.write("kaputt.tdd", c.content);
        requestReload(dir.file("kaputt.tdd"));
        m.Button2Click();
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text, kLoadErrorText);
        EXPECT_EQ(reloadSetting(), c.reloadAfter);
        EXPECT_TRUE(editor->link.lstchange);
        EXPECT_EQ(m.picker.rowCount(), 3u);
        EXPECT_EQ(m.picker.ComboBox1Items.size(), 3u);
        // Still the message from start-up, as a failed reload does not overwrite it. The busy flag
        // must be released on this path too, or the picker would ignore input from then on.
        EXPECT_EQ(m.StatusBar1[1], "Datenbankdatei \"db.tdd\" erfolgreich geladen !");
        EXPECT_FALSE(m.picker.busy);
    }
}

TEST_F(MainPickerTest, GroupFilterReadsTheFileOnEveryChange) {
    Tfrm_main& m = start(kPickerDb);
    filterBy("Binder");
    EXPECT_EQ(listed(IngredientRecord::Id), (std::vector<std::string>{"3", "2"}));
    dir.write("db.tdd", databaseXml(kGroups, {Db::distinct("8", "Binder", "Guarkernmehl")}));
    // The trailing blank matches no group, so names are compared exactly. It also makes the return
    // to "Binder" a real change of text, which then shows the rewritten file.
    filterBy("Binder ");
    EXPECT_TRUE(listed(IngredientRecord::Id).empty());
    filterBy("Binder");
    EXPECT_EQ(listed(IngredientRecord::Beschreibung), std::vector<std::string>{"Guarkernmehl"});
    // The status bar and the group entries stay as the fill left them.
    EXPECT_EQ(m.StatusBar1[0], "Datensätze: 3");
    EXPECT_EQ(m.picker.ComboBox1Items, (std::vector<std::string>{"Alle", "Binder", "Eier"}));
    EXPECT_TRUE(ui.percents.empty());

    // Well-formed XML with a wrong root name: the filter warns and leaves the rows of the last
    // good read in place.
    dir.write("db.tdd", "<?xml version=\"1.0\"?><tandorix2/>");
    filterBy("Alle");
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, kLoadErrorText);
    EXPECT_EQ(listed(IngredientRecord::Beschreibung), std::vector<std::string>{"Guarkernmehl"});
}

// A file is read again only when its stamp (inode, size, modification time to
// the nanosecond) changed: a rewrite that keeps the stamp is not seen, a touch is.
TEST_F(MainPickerTest, GroupFilterReadsTheFileAgainOnlyWhenItChanged) {
    // "Glutex" is as long as "Gluten", so the file size, which is part of the stamp, stays equal;
    // the assertion below guards this.
    const std::string other = databaseXml(
        kGroups, {Db::distinct("3", "Binder", "Glutex"), Db::distinct("10", "Eier", "Vollei"),
                  Db::distinct("2", "Binder", "Weizenkleber")});
    ASSERT_EQ(other.size(), kPickerDb.size());
    const std::string path = dir.file("db.tdd");
    // Same inode, size and time, other bytes: what only a re-read would show.
    const auto rewriteKeepingTheStamp = [&](const std::string& bytes) {
        struct stat before {};
        ASSERT_EQ(::stat(path.c_str(), &before), 0);
        // Truncating in place keeps the inode, where replacing the file could change it. The
        // stream is a temporary that closes at the end of the statement, so the bytes are written
        // before the old times are put back.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
        const struct timespec times[2] = {before.st_atim, before.st_mtim};
        ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
        struct stat after {};
        ASSERT_EQ(::stat(path.c_str(), &after), 0);
        ASSERT_EQ(after.st_ino, before.st_ino);
    };
    const auto touch = [&](long nanoseconds) {
        struct stat st {};
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        struct timespec times[2] = {st.st_atim, st.st_mtim};
        // The remainder keeps the value inside the valid range of 0 to 999999999, with no carry
        // into the seconds. From 500, touch(1) gives 501, and touch(999999999) then leads back to
        // 500: one nanosecond earlier.
        times[1].tv_nsec = (times[1].tv_nsec + nanoseconds) % 1000000000;
        ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    };

    start(kPickerDb);
    rewriteKeepingTheStamp(other);  // the start-up read keeps its stamp too
    filterBy("Binder");
    EXPECT_EQ(listed(IngredientRecord::Beschreibung),
              (std::vector<std::string>{"Gluten", "Weizenkleber"}));
    // The bytes have been different since the rewrite; this one nanosecond is what makes the
    // filter notice and show "Glutex".
    touch(1);
    filterBy("Alle");
    EXPECT_EQ(listed(IngredientRecord::Beschreibung),
              (std::vector<std::string>{"Glutex", "Vollei", "Weizenkleber"}));

    // A reload on opening keeps the stamp of what it read.
    requestReload(path);
    main->Button2Click();
    // The disk holds "Gluten" again under the stamp of the reload, so the filter must go on
    // showing "Glutex" from the document in memory.
    rewriteKeepingTheStamp(kPickerDb);
    filterBy("Binder");
    EXPECT_EQ(listed(IngredientRecord::Beschreibung),
              (std::vector<std::string>{"Glutex", "Weizenkleber"}));
    // Sets the time back instead of forward, so any difference in the stamp has to count, not just
    // a newer time.
    touch(999999999);
    filterBy("Binder ");
    filterBy("Binder");
    EXPECT_EQ(listed(IngredientRecord::Beschreibung),
              (std::vector<std::string>{"Gluten", "Weizenkleber"}));
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(MainPickerTest, TakingAnIngredientFillsTheLastRowAndGrowsTheGrid) {
    Tfrm_main& m = start(kPickerDb);
    m.ListView1DblClick();  // nothing chosen
    EXPECT_EQ(m.mix.StringGrid1.rowCount(), 2);

    // Row 1 is "Vollei" with id 10. It is taken twice, by double click and by button, and both
    // ways must do the same: header, two filled rows and a new blank one make four.
    m.picker.select(1);
    m.ListView1DblClick();
    m.Button5Click();
    ASSERT_EQ(m.mix.StringGrid1.rowCount(), 4);
    // ColId holds the running line number, not the record's id, which is why the second copy is
    // compared without it. Share and cost stay empty because the database record does not supply
    // them.
    const std::vector<std::pair<int, std::string>> expected = {
        {ColId, "1"},         {ColShare, ""},    {ColDescription, "Vollei"}, {ColGroup, "Eier"},
        {ColSupplier, "L10"}, {ColCost, ""},     {ColPrice, "10,5"},         {ColProtein, "P10"},
        {ColFat, "F10"},      {ColCarbs, "K10"}, {ColBulk, "S10"},           {ColH2o, "H10"},
    };
    for (const auto& [col, text] : expected) {
        EXPECT_EQ(m.mix.StringGrid1.cell(col, 1), text) << col;
        if (col != ColId) {
            EXPECT_EQ(m.mix.StringGrid1.cell(col, 2), text) << col;
        }
    }
    EXPECT_EQ(m.mix.StringGrid1.cell(ColId, 2), "2");
    EXPECT_EQ(m.mix.StringGrid1.cell(ColId, 3), "3");
    for (int col = ColShare; col <= ColH2o; ++col)
        EXPECT_EQ(m.mix.StringGrid1.cell(col, 3), "") << col;
}

TEST_F(MainPickerTest, IngredientWithoutDescriptionCopiesAnEmptyOne) {
    // The record has just an id and a price; the absent description must read as empty text
    // without disturbing the price beside it.
    Tfrm_main& m =
        start(databaseXml(kGroups, {Db::Record::named({{"id", "4"}, {"preis", "1,2"}})}));
    m.picker.select(0);
    m.Button5Click();
    EXPECT_EQ(m.picker.cell(0, IngredientRecord::Beschreibung), "");
    EXPECT_EQ(m.mix.StringGrid1.cell(ColDescription, 1), "");
    EXPECT_EQ(m.mix.StringGrid1.cell(ColPrice, 1), "1,2");
}

TEST_F(MainPickerTest, SortStateIsSharedWithTheEditor) {
    Tfrm_main& m = start(kPickerDb);
    // The sort state starts with column 0 as the previous one, so this click already counts as a
    // repeat and turns the order round. 10, 3, 2 is falling by number; by text it would be 3, 2,
    // 10.
    m.ListView1ColumnClick(0);  // the very first click on "ID" sorts descending
    EXPECT_EQ(listed(IngredientRecord::Id), (std::vector<std::string>{"10", "3", "2"}));
    EXPECT_GT(m.ListView1Compare(2, 0), 0);
    m.ListView1ColumnClick(1);
    EXPECT_FALSE(order.descending);
    EXPECT_EQ(listed(IngredientRecord::Gruppe),
              (std::vector<std::string>{"Binder", "Binder", "Eier"}));
    // The editor's next click on "Gruppe" counts as the second one.
    order.columnClick(1);
    EXPECT_TRUE(order.descending);
    // Third click on the column in the shared state: rising, falling by the editor, rising again.
    // With a state of its own the picker would be at its second click and sort falling.
    m.ListView1ColumnClick(1);
    EXPECT_FALSE(order.descending);
}

TEST_F(MainPickerTest, BearbeitenShowsTheEditorNamedAfterTheDefaultDatabase) {
    Tfrm_main& m = start(kPickerDb);
    // Stored after start-up, so it differs from the database in use. The caption follows the
    // stored path and shows its file name without the folder.
    m.settings().store(SettingKey::Database, "/daten/Meine Zutaten.tdd");
    m.Button1Click();
    EXPECT_EQ(editor->Caption, "Datenbank: Meine Zutaten.tdd");
    EXPECT_EQ(ui.shownModal, std::vector<std::string>{"frm_db"});
    EXPECT_EQ(m.picker.rowCount(), 3u);  // nothing is refreshed afterwards
}

}  // namespace
}  // namespace tz
