// The database editor driven through its handlers: loading, editing, the
// enabled states, the close prompt and saving.
#include <gmock/gmock.h>

#include <algorithm>

#include "database/database_file.h"
#include "platform/errors.h"
#include "tests/database/edit_fixture.h"
#include "tests/support/default_groups.h"
#include "tests/support/language.h"

namespace tz::test {
namespace {

using ::testing::StrEq;
using ::testing::ThrowsMessage;

using Strings = std::vector<std::string>;

// Drives Tfrm_db through its event handlers on files in a temporary folder and checks rows,
// labels, enabled states, focus requests and recorded messages. A typical test writes an EditorDb,
// opens it with showWith() and then calls handlers. Answers must be queued in FakeUi before the
// handler that asks: answers for message boxes, openAnswers and saveAnswers for file dialogs. The
// flag link.lstchange ties editing, closing and saving together: edits set it, FormClose() asks
// when it is set, and saving to the default file clears it. What outlasts the window is checked
// through the settings and by loading the saved file again.
TEST_F(EditorTest, CreatedWindowShowsTodayTheDefaultGroupsAndNoFile) {
    settings.store(SettingKey::Database, "Datenbank/default.tdd");
    db.FormCreate();
    EXPECT_EQ(db.lbl_datum(), "Datum: 15.12.2026");
    EXPECT_EQ(db.lbl_anzahl(), "Anzahl Datensätze: 0");
    // FormCreate() works out the path but loads nothing, so the counter is 0 and the list is empty
    // until FormShow().
    EXPECT_EQ(db.database().idmax, 0);
    EXPECT_FALSE(db.link.lstchange);
    EXPECT_FALSE(db.btn_delEnabled());
    EXPECT_FALSE(db.btn_uebernehmenEnabled());
    // A relative path in the settings means the program folder.
    EXPECT_EQ(db.editorFile(), dir.path() + "Datenbank/default.tdd");
    EXPECT_EQ(db.database().groups, kFourteenGroups);
    EXPECT_EQ(db.ComboBox1Items(), kFourteenGroups);
    // The fields up to Lieferant hold text and start empty; the numeric ones after it start at
    // "0".
    for (int f = 0; f < IngredientRecord::kFieldCount; ++f)
        EXPECT_EQ(db.input(f).text, f <= IngredientRecord::Lieferant ? "" : "0") << f;
}

TEST_F(EditorTest, ShowingLoadsTheFileWithIdsAsStored) {
    EditorDb content;
    content.records[1][0] = "1";   // ids repeat
    content.records[2][0] = "99";  // and exceed the counter
    showWith(write("mine.tdd", content));
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(column(IngredientRecord::Id), (Strings{"1", "1", "99"}));
    EXPECT_EQ(db.list().row(1)[IngredientRecord::Beschreibung], "Vollei");
    EXPECT_EQ(db.database().groups, (Strings{"Binder", "Eier"}));
    EXPECT_EQ(db.ComboBox1Items(), (Strings{"Binder", "Eier"}));
    // The counter comes from the file's idmax and is not raised to the largest id found, here 99.
    EXPECT_EQ(db.database().idmax, 3);
    EXPECT_EQ(db.lbl_datum(), "Datum: 01.02.2026");
    EXPECT_EQ(db.lbl_anzahl(), "Anzahl Datensätze: 3");
    EXPECT_FALSE(db.link.lstchange);  // the groups changed, but the load ends clean
    EXPECT_EQ(ui.progressDoneCount, 1);
}

TEST_F(EditorTest, ShowingFallsBackToTheDatenbankFolder) {
    // The path in the settings does not exist, so its file name alone is looked up in the
    // Datenbank folder.
    write("Datenbank/moved.tdd", EditorDb{});
    showWith("/nowhere/moved.tdd");
    EXPECT_EQ(db.editorFile(), dir.path() + "Datenbank/moved.tdd");
    EXPECT_EQ(db.list().rowCount(), 3);
}

TEST_F(EditorTest, ShowingWithoutAnyFileAsksForOneThroughLaden) {
    // Lies outside the Datenbank folder and has another name, so neither the stored path nor the
    // fallback can find it and the open dialog has to supply it.
    const std::string other = write("elsewhere/other.tdd", EditorDb{});
    ui.openAnswers.push_back(other);
    showWith("/nowhere/gone.tdd");
    ASSERT_GE(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0], (RecordedMessage{std::string(kLoadErrorText) +
                                                   "\r\nBitte wählen sie eine entsprechende "
                                                   "Datenbankdatei...",
                                               MsgType::Error, MsgButtons::Ok}));
    ASSERT_EQ(ui.openRequests.size(), 1u);
    EXPECT_EQ(ui.openRequests[0].filter, "Tandorix-Datei (*.tdd)|*.tdd");
    EXPECT_EQ(ui.openRequests[0].defaultExt, "tdd");
    EXPECT_EQ(ui.openRequests[0].initialDir, std::filesystem::current_path().string());
    EXPECT_EQ(db.editorFile(), other);
    EXPECT_EQ(db.Caption, "Datenbank: other.tdd");
    EXPECT_EQ(texts().back(), "Datei other.tdd wurde erfolgreich geladen!");
}

TEST_F(EditorTest, ABrokenFileKeepsWhatWasShown) {
    showWith(write("mine.tdd", EditorDb{}));
    // In turn: no XML, well-formed XML with a foreign root, and the right root cut off before its
    // closing tags. Each is written over the file that was loaded, so the three rows still shown
    // can only come from the earlier load.
    for (const char* bytes :
         {"not xml at all", "<?xml version=\"1.0\"?><other><idmax>1</idmax></other>",
          "<tandorix><zutaten><index><id>7</id></index>"}) {
        ui.messages.clear();
        write("mine.tdd", bytes);
        db.FormShow();
        EXPECT_EQ(texts(), Strings{kLoadErrorText}) << bytes;
        EXPECT_EQ(db.list().rowCount(), 3) << bytes;
        EXPECT_EQ(db.lbl_datum(), "Datum: 01.02.2026") << bytes;
    }
}

TEST_F(EditorTest, ABadCounterStopsTheLoadAfterTheDate) {
    showWith(write("mine.tdd", EditorDb{}));
    // A group that the file does not contain, so that its survival below proves the load stopped
    // before replacing the groups.
    db.Memo1Change({"Eigene"});
    for (const char* idmax : {"abc", "", "2,5"}) {
        EditorDb content;
        content.datum = "24.12.2026";
        content.idmax = idmax;
        // Leaves two records in the file; a row count of 3 afterwards then shows that the list was
        // not touched either.
        content.records.pop_back();
        write("mine.tdd", content);
        // Unlike a broken file, which is reported in a message, a bad counter leaves FormShow() as
        // an exception. The date label has already changed by then.
        EXPECT_THAT([&] { db.FormShow(); },
                    ThrowsMessage<ConversionError>(
                        StrEq("''" + std::string(idmax) + "'' ist kein gültiger Integer-Wert")))
            << idmax;
        EXPECT_EQ(db.lbl_datum(), "Datum: 24.12.2026");
        EXPECT_EQ(db.list().rowCount(), 3);
        EXPECT_EQ(db.database().groups, Strings{"Eigene"});
        EXPECT_EQ(db.database().idmax, 3);
        // Still set by the group change above: a load that completes resets the flag, but this one
        // never gets that far.
        EXPECT_TRUE(db.link.lstchange);
    }
}

TEST_F(EditorTest, ProgressIsReportedBoundedAndEnded) {
    EditorDb big;
    big.records.clear();
    for (int i = 0; i < 20000; ++i)
        big.records.push_back({std::to_string(i), "Binder", "Zutat " + std::to_string(i)});
    showWith(write("big.tdd", big));
    EXPECT_EQ(db.list().rowCount(), 20000);
    EXPECT_FALSE(ui.progressPercents.empty());
    // Room for one report per whole percent from 0 to 100, however many records there are. With
    // 20000 records, a report per record would exceed this at once.
    EXPECT_LE(ui.progressPercents.size(), 101u);
    EXPECT_TRUE(std::is_sorted(ui.progressPercents.begin(), ui.progressPercents.end()));
    EXPECT_LE(ui.progressPercents.back(), 100);
    EXPECT_EQ(ui.progressDoneCount, 1);
}

// ---- editing -----------------------------------------------------------------

TEST_F(EditorTest, NeuTwiceSkipsAnId) {
    showWith(write("mine.tdd", EditorDb{}));
    db.ListView1SelectItem(0);
    db.btn_neuClick();
    EXPECT_EQ(db.edt_id().text, "4");
    db.btn_neuClick();
    EXPECT_EQ(db.edt_id().text, "5");
    // Neu drops the selection made above. Without that, Übernehmen would overwrite row 0 instead
    // of appending.
    EXPECT_EQ(db.selectedRow(), -1);
    EXPECT_TRUE(db.btn_uebernehmenEnabled());
    for (int f = 1; f < IngredientRecord::kFieldCount; ++f)
        EXPECT_EQ(db.input(f).text, f <= IngredientRecord::Lieferant ? "" : "0") << f;
    db.edt_beschreibung().text = "Mais";
    db.btn_uebernehmenClick();
    // The id 4 was handed out by the first Neu and never stored. The counter moves on with each
    // Neu, not with each stored record, so the new row gets 5.
    EXPECT_EQ(column(IngredientRecord::Id), (Strings{"1", "2", "3", "5"}));
    EXPECT_EQ(db.database().idmax, 5);
}

TEST_F(EditorTest, UebernehmenWithoutSelectionAppendsEvenWithAShownId) {
    showWith(write("mine.tdd", EditorDb{}));
    db.ListView1SelectItem(1);
    EXPECT_EQ(db.edt_id().text, "2");
    EXPECT_EQ(db.ComboBox1().text, "Eier");
    EXPECT_EQ(db.edt_h2o().text, "0");
    db.ListView1Deselect();  // the inputs keep the row's texts
    db.btn_uebernehmenClick();
    // The id is taken from the input as it stands. Appending therefore repeats id 2 and draws no
    // new one from the counter.
    EXPECT_EQ(column(IngredientRecord::Id), (Strings{"1", "2", "3", "2"}));
    EXPECT_EQ(db.list().row(3), db.list().row(1));
    EXPECT_EQ(db.selectedRow(), 3);
    EXPECT_EQ(db.scrollRequest(), 3);
    EXPECT_EQ(db.focusRequest(), "ListView1");
    EXPECT_EQ(db.lbl_anzahl(), "Anzahl Datensätze: 4");
    EXPECT_TRUE(db.link.lstchange);
}

TEST_F(EditorTest, UebernehmenOverwritesTheSelectedRow) {
    showWith(write("mine.tdd", EditorDb{}));
    db.ListView1SelectItem(2);
    db.edt_preis().text = "2,45";
    db.ComboBox1().text = "Neue Gruppe";  // typed groups stay as typed, the list does not grow
    db.btn_uebernehmenClick();
    EXPECT_EQ(db.list().rowCount(), 3);
    EXPECT_EQ(db.list().row(2)[IngredientRecord::Preis], "2,45");
    EXPECT_EQ(db.list().row(2)[IngredientRecord::Gruppe], "Neue Gruppe");
    EXPECT_EQ(db.database().groups, (Strings{"Binder", "Eier"}));
    EXPECT_EQ(db.selectedRow(), 2);
    EXPECT_TRUE(db.link.lstchange);
}

TEST_F(EditorTest, DeletingSelectsTheRowThatMovedUp) {
    showWith(write("mine.tdd", EditorDb{}));
    db.ListView1SelectItem(1);
    // The three ways to delete are used in turn: the button here, the menu entry next and the
    // Delete key last. They ask the same question, and No must leave both the rows and the change
    // flag alone.
    ui.answers = {MsgResult::No};
    db.btn_delClick();
    EXPECT_EQ(db.list().rowCount(), 3);
    EXPECT_FALSE(db.link.lstchange);

    ui.answers = {MsgResult::Yes};
    db.Lschen1Click();
    EXPECT_EQ(ui.messages.back(), (RecordedMessage{"Wollen Sie die Zeile wirklich löschen?",
                                                   MsgType::Warning, MsgButtons::YesNo}));
    EXPECT_EQ(column(IngredientRecord::Id), (Strings{"1", "3"}));
    // Row 1 was removed, so the record with id 3 moves up from row 2 to row 1 and becomes the
    // selected one, with its texts in the inputs.
    EXPECT_EQ(db.selectedRow(), 1);
    EXPECT_EQ(db.edt_beschreibung().text, "Eiklar");
    EXPECT_TRUE(db.btn_delEnabled());
    EXPECT_TRUE(db.link.lstchange);
    EXPECT_EQ(db.lbl_anzahl(), "Anzahl Datensätze: 2");

    ui.answers = {MsgResult::Yes};
    db.ListView1KeyDown(kVkDelete);  // the last row: nothing is selected afterwards
    EXPECT_EQ(column(IngredientRecord::Id), Strings{"1"});
    EXPECT_EQ(db.selectedRow(), -1);
    // With no row left to select, the inputs keep the texts of the deleted record.
    EXPECT_EQ(db.edt_beschreibung().text, "Eiklar");
    // Deleting the highest id does not lower the counter, so Neu would not hand out 3 again.
    EXPECT_EQ(db.database().idmax, 3);

    // Counting messages before and after shows that neither key press asked anything.
    const std::size_t asked = ui.messages.size();
    db.ListView1KeyDown(kVkDelete);  // no selection: not even a question
    db.ListView1KeyDown('A');
    EXPECT_EQ(ui.messages.size(), asked);
}

TEST_F(EditorTest, AllesLoeschenThenNeuStartsAtOne) {
    showWith(write("mine.tdd", EditorDb{}));
    db.ListView1SelectItem(0);
    // Enables Löschen and Übernehmen first, so that finding both disabled below is the work of the
    // deletion.
    db.ListView1Click();
    ui.answers = {MsgResult::No};
    db.Alleslschen1Click();
    EXPECT_EQ(db.list().rowCount(), 3);

    ui.answers = {MsgResult::Yes};
    db.Alleslschen1Click();
    EXPECT_EQ(ui.messages.back().text, "Wollen Sie die komplette Datenliste löschen?");
    EXPECT_EQ(db.list().rowCount(), 0);
    EXPECT_EQ(db.edt_beschreibung().text, "");
    EXPECT_EQ(db.edt_preis().text, "0");
    EXPECT_FALSE(db.btn_delEnabled());
    EXPECT_FALSE(db.btn_uebernehmenEnabled());
    EXPECT_TRUE(db.link.lstchange);
    EXPECT_EQ(db.lbl_anzahl(), "Anzahl Datensätze: 0");
    EXPECT_EQ(db.database().groups, (Strings{"Binder", "Eier"}));
    db.btn_neuClick();
    // Deleting everything also resets the counter, which stood at 3; deleting single rows does
    // not.
    EXPECT_EQ(db.edt_id().text, "1");
}

TEST_F(EditorTest, EnabledStatesFollowTheirEvents) {
    struct Step {
        const char* what;
        void (*run)(Tfrm_db&);
        int del;  // 1 enabled, 0 disabled, -1 unchanged
        int take;
    };
    // The steps build on each other and their order matters. Löschen is focused or the list
    // clicked before each input, so that the 0 that follows is a real change from enabled to
    // disabled and not a state left over.
    const Step steps[] = {
        {"list clicked", [](Tfrm_db& d) { d.ListView1Click(); }, 1, 1},
        {"groups clicked", [](Tfrm_db& d) { d.Memo1Click(); }, 0, -1},
        {"Löschen focused", [](Tfrm_db& d) { d.btn_delEnter(); }, 1, -1},
        {"Löschen left", [](Tfrm_db& d) { d.btn_delExit(); }, 0, -1},
        {"list clicked", [](Tfrm_db& d) { d.ListView1Click(); }, 1, 1},
        {"group chosen", [](Tfrm_db& d) { d.ComboBox1Click(); }, 0, -1},
        {"list clicked", [](Tfrm_db& d) { d.ListView1Click(); }, 1, 1},
        {"Beschreibung", [](Tfrm_db& d) { d.edt_beschreibungClick(); }, 0, -1},
        {"Löschen focused", [](Tfrm_db& d) { d.btn_delEnter(); }, 1, -1},
        {"Lieferant", [](Tfrm_db& d) { d.edt_lieferantClick(); }, 0, -1},
        {"Löschen focused", [](Tfrm_db& d) { d.btn_delEnter(); }, 1, -1},
        {"Preis", [](Tfrm_db& d) { d.edt_preisClick(); }, 0, -1},
        {"Löschen focused", [](Tfrm_db& d) { d.btn_delEnter(); }, 1, -1},
        {"Einsetzbar", [](Tfrm_db& d) { d.edt_einsetzbarClick(); }, 0, -1},
        {"Löschen focused", [](Tfrm_db& d) { d.btn_delEnter(); }, 1, -1},
        {"Protein", [](Tfrm_db& d) { d.edt_proteinClick(); }, 0, -1},
        {"Löschen focused", [](Tfrm_db& d) { d.btn_delEnter(); }, 1, -1},
        {"Fett / Khd", [](Tfrm_db& d) { d.edt_fettClick(); }, 0, -1},
        {"Löschen focused", [](Tfrm_db& d) { d.btn_delEnter(); }, 1, -1},
        {"Schüttgew.", [](Tfrm_db& d) { d.edt_schuettClick(); }, 0, -1},
        {"Löschen focused", [](Tfrm_db& d) { d.btn_delEnter(); }, 1, -1},
        {"H2O", [](Tfrm_db& d) { d.edt_h2oClick(); }, 0, -1},
        {"Neu", [](Tfrm_db& d) { d.btn_neuClick(); }, -1, 1},
    };
    db.FormCreate();
    for (const Step& s : steps) {
        // The states before the step are kept because -1 means that the step must leave the button
        // as it was.
        const bool del = db.btn_delEnabled(), take = db.btn_uebernehmenEnabled();
        s.run(db);
        EXPECT_EQ(db.btn_delEnabled(), s.del < 0 ? del : s.del == 1) << s.what;
        EXPECT_EQ(db.btn_uebernehmenEnabled(), s.take < 0 ? take : s.take == 1) << s.what;
    }
}

TEST_F(EditorTest, DeletingWithTheButtonEndsWithLoeschenUsable) {
    showWith(write("mine.tdd", EditorDb{}));
    db.ListView1SelectItem(0);
    db.ListView1Click();
    // The button needs the focus before the deletion, or moving to the list would not count as
    // leaving it and its exit handler would have no part in the result.
    db.setFocus("btn_del");
    ui.answers = {MsgResult::Yes};
    db.btn_delClick();
    // Leaving the button for the list disables it; the deletion enables it again.
    EXPECT_FALSE(db.btn_delFocused());
    EXPECT_EQ(db.focusRequest(), "ListView1");
    EXPECT_TRUE(db.btn_delEnabled());
}

TEST_F(EditorTest, EnterMovesOnThroughTheInputsToNeu) {
    struct Case {
        void (Tfrm_db::*press)(char&);
        const char* next;
    } cases[] = {
        {&Tfrm_db::ComboBox1KeyPress, "edt_beschreibung"},
        {&Tfrm_db::edt_beschreibungKeyPress, "edt_lieferant"},
        {&Tfrm_db::edt_lieferantKeyPress, "edt_preis"},
        {&Tfrm_db::edt_preisKeyPress, "edt_einsetzbar"},
        {&Tfrm_db::edt_einsetzbarKeyPress, "edt_protein"},
        {&Tfrm_db::edt_proteinKeyPress, "edt_fett"},
        {&Tfrm_db::edt_schuettKeyPress, "edt_h2o"},
        {&Tfrm_db::edt_h2oKeyPress, "btn_neu"},
    };
    // The key is passed by reference, and a handler sets it to 0 to mark Enter as used up. The
    // handler for Fett is not in the table because it takes a second parameter and so does not fit
    // the member pointer type.
    for (const Case& c : cases) {
        char key = '\r';
        (db.*c.press)(key);
        EXPECT_EQ(key, 0) << c.next;
        EXPECT_EQ(db.focusRequest(), c.next);
    }
    // One handler serves both Fett and Khd, and its second argument names the input that was left.
    // Without it the focus goes to edt_khd; with "edt_khd" it goes on to edt_schuett.
    char key = '\r';
    db.edt_fettKeyPress(key);
    EXPECT_EQ(db.focusRequest(), "edt_khd");
    key = '\r';
    db.edt_fettKeyPress(key, "edt_khd");
    EXPECT_EQ(db.focusRequest(), "edt_schuett");
    // Clears the request left by the last Enter, so that the empty result below shows that "x"
    // moved nothing.
    db.takeFocusRequest();  // as the view does
    key = 'x';
    db.edt_h2oKeyPress(key);
    EXPECT_EQ(key, 'x');
    EXPECT_EQ(db.focusRequest(), "");
}

TEST_F(EditorTest, GroupsListFeedsTheChoicesAndKeepsItsLines) {
    db.FormCreate();
    db.Memo1Change(memoLines("Binder\n\nEier"));
    EXPECT_EQ(db.ComboBox1Items(), (Strings{"Binder", "", "Eier"}));
    EXPECT_TRUE(db.link.lstchange);
    // Turning lines into text and back must lose nothing. An empty list and a list with one empty
    // line are the hard pair: their texts have to differ or memoLines() could not tell them apart.
    const Strings cases[] = {{}, {"A"}, {"A", ""}, {"", ""}, {"A", "", "B"}, {""}};
    for (const Strings& lines : cases)
        EXPECT_EQ(memoLines(memoText(lines)), lines) << memoText(lines);
    // A break at the very end closes the last line and does not open an empty third one.
    EXPECT_EQ(memoLines("A\nB\n"), (Strings{"A", "B"}));
}

// ---- sorting ------------------------------------------------------------------

TEST_F(EditorTest, HeaderClicksSortByTheColumnKind) {
    EditorDb content;
    content.records = {
        {"1", "Zander", "", "", "2,30", "", "12,5"},
        {"2", "äpfel", "", "", "10,50", "", "3"},
        {"3", "Äpfel", "", "", "9", "", ""},
        {"4", "apfel", "", "", "1", "", "0"},
    };
    showWith(write("mine.tdd", content));
    db.ListView1ColumnClick(4);  // "€ / kg" as text
    // Compared as text, "10,50" comes before "2,30" because 1 is less than 2, although the price
    // is higher.
    EXPECT_EQ(column(IngredientRecord::Preis), (Strings{"1", "10,50", "2,30", "9"}));
    db.ListView1ColumnClick(6);  // "Prot%": fractions count as 0, stable among equals
    // The price sort left the proteins as "0", "3", "12,5", "". As "0", "12,5" and the empty field
    // all count as 0, they keep that order, and "3" moves behind them.
    EXPECT_EQ(column(IngredientRecord::Protein), (Strings{"0", "12,5", "", "3"}));
    db.ListView1ColumnClick(1);  // umlauts after ASCII letters, both cases apart
    EXPECT_EQ(column(IngredientRecord::Gruppe), (Strings{"apfel", "Zander", "Äpfel", "äpfel"}));
    // A second click on the same column turns the order round, and a third one turns it back to
    // ascending.
    db.ListView1ColumnClick(1);
    EXPECT_EQ(column(IngredientRecord::Gruppe), (Strings{"äpfel", "Äpfel", "Zander", "apfel"}));
    db.ListView1ColumnClick(1);
    EXPECT_EQ(column(IngredientRecord::Gruppe), (Strings{"apfel", "Zander", "Äpfel", "äpfel"}));
    // Called with the state left by the clicks, column 1 ascending: "Äpfel" in row 2 ranks after
    // "apfel" in row 0.
    EXPECT_GT(db.ListView1Compare(db.list().row(2), db.list().row(0)), 0);
}

TEST_F(EditorTest, SortedOrderStaysTheListsOrder) {
    showWith(write("mine.tdd", EditorDb{}));
    db.ListView1SelectItem(0);  // Gluten
    db.ListView1ColumnClick(2);
    EXPECT_EQ(column(IngredientRecord::Beschreibung), (Strings{"Eiklar", "Gluten", "Vollei"}));
    EXPECT_EQ(db.selectedRow(), 1);  // the selected record moved with its row
    db.btn_neuClick();
    db.edt_beschreibung().text = "Aal";
    db.btn_uebernehmenClick();  // appended, not sorted in
    EXPECT_EQ(column(IngredientRecord::Beschreibung),
              (Strings{"Eiklar", "Gluten", "Vollei", "Aal"}));
    // What is saved is the list as it stands.
    const std::string out = dir.file("sorted.tdd");
    ui.saveAnswers.push_back(out);
    db.Button4Click();
    // Loads the file again to show that neither the sorted order nor the appended "Aal" at the end
    // is rearranged by saving.
    const DatabaseContents saved = LoadDatabaseFile(out);
    ASSERT_EQ(saved.records.size(), 4u);
    EXPECT_EQ(saved.records[0][IngredientRecord::Beschreibung], "Eiklar");
    EXPECT_EQ(saved.records[3][IngredientRecord::Beschreibung], "Aal");
}

TEST_F(EditorTest, DeletingAfterSortingKeepsEveryOtherRowInItsPlace) {
    EditorDb content;
    content.records.clear();
    // The records share the id "1", so a deletion that searched by id could hit the wrong row;
    // only the position tells them apart.
    for (const char* name : {"Mais", "Aal", "Zwieback", "Hanf", "Dinkel", "Tigernuss"})
        content.records.push_back({"1", "", name});
    showWith(write("mine.tdd", content));
    db.ListView1ColumnClick(2);
    const Strings sorted{"Aal", "Dinkel", "Hanf", "Mais", "Tigernuss", "Zwieback"};
    EXPECT_EQ(column(IngredientRecord::Beschreibung), sorted);
    ui.answers = {MsgResult::Yes, MsgResult::Yes, MsgResult::Yes};
    db.ListView1SelectItem(1);  // Dinkel
    db.Lschen1Click();
    EXPECT_EQ(db.edt_beschreibung().text, "Hanf");
    db.ListView1SelectItem(0);  // Aal
    db.Lschen1Click();
    // Two rows are gone by now, which leaves Hanf, Mais, Tigernuss and Zwieback, so index 3 is the
    // last row. Deleting it clears the selection.
    db.ListView1SelectItem(3);  // Zwieback, the last row
    db.Lschen1Click();
    EXPECT_EQ(column(IngredientRecord::Beschreibung), (Strings{"Hanf", "Mais", "Tigernuss"}));
    EXPECT_EQ(db.selectedRow(), -1);
    const std::string out = dir.file("out.tdd");
    ui.saveAnswers.push_back(out);
    db.Button4Click();
    Strings saved;
    for (const auto& r : LoadDatabaseFile(out).records) saved.push_back(r[2]);
    EXPECT_EQ(saved, (Strings{"Hanf", "Mais", "Tigernuss"}));
    EXPECT_EQ(column(IngredientRecord::Beschreibung), saved);
}

TEST_F(EditorTest, AClickInTheOtherListCountsAsThePreviousClick) {
    showWith(write("mine.tdd", EditorDb{}));
    // The sort state is shared through db.listOrder. This click sorts column 2 ascending, so the
    // editor's own first click on that column already counts as the second and sorts descending.
    order.columnClick(2);  // the picker sorted by "Beschreibung"
    db.ListView1ColumnClick(2);
    EXPECT_TRUE(order.descending);
    EXPECT_EQ(column(IngredientRecord::Beschreibung), (Strings{"Vollei", "Gluten", "Eiklar"}));
    db.ListView1ColumnClick(0);  // "ID" after another column: ascending
    EXPECT_EQ(column(IngredientRecord::Id), (Strings{"1", "2", "3"}));
}

// ---- closing ------------------------------------------------------------------

TEST_F(EditorTest, ClosingWithoutChangesAsksAndWritesNothing) {
    showWith(write("mine.tdd", EditorDb{}));
    // showWith() has written the database path by now, so the bytes are taken after it, to catch a
    // write made by FormClose() alone.
    const std::string before = TempDir::read(settings.path());
    db.FormClose();
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(TempDir::read(settings.path()), before);
}

TEST_F(EditorTest, ClosingAfterChangesWithNoLosesThemButRequestsAReload) {
    const std::string file = write("mine.tdd", EditorDb{});
    showWith(file);
    const std::string bytes = TempDir::read(file);
    ui.answers = {MsgResult::Yes};
    db.Alleslschen1Click();
    ui.answers = {MsgResult::No};
    db.FormClose();
    EXPECT_EQ(ui.messages.back(),
              (RecordedMessage{"Sie haben Änderungen der Standartdatenbank vorgenommen.\r\n"
                               "Möchten Sie diese Änderungen speichern?",
                               MsgType::Warning, MsgButtons::YesNo}));
    // The reload is requested even though the answer was No and the database file keeps its bytes.
    EXPECT_EQ(settings.stored(SettingKey::Reload).value_or(""), "1");
    EXPECT_EQ(TempDir::read(file), bytes);
    EXPECT_EQ(db.editorFile(), file);
    // Showing the window again reads the file afresh, so the deleted records are back.
    db.FormShow();
    EXPECT_EQ(db.list().rowCount(), 3);
}

TEST_F(EditorTest, ClosingWithYesRunsSpeichernWhateverItsOutcome) {
    const std::string file = write("mine.tdd", EditorDb{});
    showWith(file);
    db.Memo1Change({"Binder"});
    ui.answers = {MsgResult::Yes};  // the save dialog is cancelled
    db.FormClose();
    EXPECT_EQ(ui.saveRequests.size(), 1u);
    // A cancelled save dialog does not hold back the reload request.
    EXPECT_EQ(settings.stored(SettingKey::Reload).value_or(""), "1");

    ui.answers = {MsgResult::Yes, MsgResult::Yes};
    db.Alleslschen1Click();
    ui.answers = {MsgResult::Yes};
    ui.messages.clear();
    db.FormClose();
    EXPECT_EQ(texts().back(),
              "Speicherfehler: Die Datenliste ist leer.\r\nKein speichern möglich!");
    // The count is still the one from the first close: an empty list is refused before a dialog
    // opens.
    EXPECT_EQ(ui.saveRequests.size(), 1u);

    // A failed write is reported and the window still closes with the reload asked.
    settings.store(SettingKey::Reload, "0");
    db.FormShow();
    db.Memo1Change({"Binder"});
    // A folder under the chosen name makes the write fail without any change to access rights.
    std::filesystem::create_directory(dir.file("folder.tdd"));
    ui.saveAnswers.push_back(dir.file("folder.tdd"));
    // Yes agrees to save; No declines to make folder.tdd the default database. With the error that
    // follows, this accounts for the three messages expected.
    ui.answers = {MsgResult::Yes, MsgResult::No};
    ui.messages.clear();
    db.FormClose();
    ASSERT_EQ(ui.messages.size(), 3u);
    EXPECT_EQ(ui.messages[2].type, MsgType::Error);
    EXPECT_EQ(settings.stored(SettingKey::Reload).value_or(""), "1");
    // The changes were not stored, so the flag must survive the failed write.
    EXPECT_TRUE(db.link.lstchange);
}

TEST_F(EditorTest, ClosingAfterSavingElsewhereFollowsTheNewDefault) {
    showWith(write("mine.tdd", EditorDb{}));
    db.Memo1Change({"Binder"});
    const std::string other = dir.file("other.tdd");
    // The first Yes agrees to save, the second makes other.tdd the default. Without the second one
    // the settings would keep naming mine.tdd.
    ui.answers = {MsgResult::Yes, MsgResult::Yes};
    ui.saveAnswers.push_back(other);
    db.FormClose();
    EXPECT_EQ(settings.stored(SettingKey::Database).value_or(""), other);
    EXPECT_EQ(db.editorFile(), other);
    EXPECT_FALSE(db.link.lstchange);
}

// ---- saving and loading -------------------------------------------------------

TEST_F(EditorTest, SavingAnEmptyListOpensNoDialog) {
    db.FormCreate();
    db.Button4Click();
    EXPECT_EQ(ui.messages,
              (std::vector<RecordedMessage>{
                  {"Speicherfehler: Die Datenliste ist leer.\r\nKein speichern möglich!",
                   MsgType::Error, MsgButtons::Ok}}));
    EXPECT_TRUE(ui.saveRequests.empty());
    // The refusal comes before anything is stored, so no settings file is created.
    EXPECT_FALSE(std::filesystem::exists(settings.path()));
}

TEST_F(EditorTest, SavingToTheDefaultAsksNothingAnotherSpellingAsks) {
    const std::string file = write("mine.tdd", EditorDb{});
    showWith(file);
    // An empty line in the middle and one at the end, the two that a careless round trip would
    // lose.
    db.Memo1Change({"Binder", "", "Eier", ""});
    ui.saveAnswers.push_back(file);
    db.Button4Click();
    // The success message is the only one: the chosen path is the one in the settings, so there is
    // no question about a new default.
    EXPECT_EQ(texts(), Strings{"Datei mine.tdd wurde erfolgreich gespeichert!"});
    EXPECT_EQ(ui.saveRequests[0].filter, "Tandorix-Datei (*.tdd)|*.tdd");
    EXPECT_EQ(ui.saveRequests[0].defaultExt, "tdd");
    EXPECT_FALSE(db.link.lstchange);
    EXPECT_EQ(db.lbl_datum(), "Datum: 01.02.2026");  // saving leaves the label

    // A round trip keeps groups (empty lines too), records, order and counter.
    const DatabaseContents saved = LoadDatabaseFile(file);
    // The file gets the fixture's pinned day, while the label goes on showing the date that was
    // loaded.
    EXPECT_EQ(saved.datum, "15.12.2026");
    EXPECT_EQ(saved.idmax, "3");
    EXPECT_EQ(saved.groups, (Strings{"Binder", "", "Eier", ""}));
    ASSERT_EQ(saved.records.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(saved.records[static_cast<std::size_t>(i)], db.list().row(i));

    ui.messages.clear();
    // Differs from the default in letter case alone, which is enough to count as another file and
    // bring up the question.
    const std::string upper = dir.file("MINE.tdd");
    ui.saveAnswers.push_back(upper);
    ui.answers = {MsgResult::No};
    db.Button4Click();
    EXPECT_EQ(ui.messages[0],
              (RecordedMessage{"Soll die Datei MINE.tdd als Standartdatenbank benutzt "
                               "werden?\r\nBitte im Anschluß den Zorezorire neu starten...",
                               MsgType::Information, MsgButtons::YesNo}));
    EXPECT_EQ(settings.stored(SettingKey::Database).value_or(""), file);
    // With No the file is still written, but neither the default nor the reload request changes.
    EXPECT_EQ(settings.stored(SettingKey::Reload).value_or("none"), "none");
    EXPECT_TRUE(std::filesystem::exists(upper));
}

// Older settings name the bundled database without its folder; saving over it
// is saving to the default.
TEST_F(EditorTest, SavingToTheDefaultFoundInTheDatenbankFolderAsksNothing) {
    const std::string bundled = write("Datenbank/default.tdd", EditorDb{});
    showWith("default.tdd");
    ASSERT_EQ(db.editorFile(), bundled);
    ui.messages.clear();
    ui.saveAnswers.push_back(bundled);
    db.Button4Click();
    EXPECT_EQ(texts(), Strings{"Datei default.tdd wurde erfolgreich gespeichert!"});
    // The settings keep their short spelling; saving does not replace it with the full path that
    // was found.
    EXPECT_EQ(settings.stored(SettingKey::Database), "default.tdd");
}

TEST_F(EditorTest, ANewDefaultIsNamedOnlyAfterItsFileWasWritten) {
    const std::string file = write("mine.tdd", EditorDb{});
    showWith(file);
    db.Memo1Change({"Binder"});
    std::filesystem::create_directory(dir.file("blocked.tdd"));
    ui.saveAnswers.push_back(dir.file("blocked.tdd"));
    ui.answers = {MsgResult::Yes};
    // Called directly, the save handler lets the write error out; FormClose() catches the same
    // error and reports it.
    EXPECT_THROW(db.Button4Click(), FileWriteError);
    // The question about the default was answered with Yes before the write was tried. The
    // settings may change only after the write succeeds, or they would name a database that does
    // not exist as a file.
    EXPECT_EQ(settings.stored(SettingKey::Database).value_or(""), file);
    EXPECT_EQ(settings.stored(SettingKey::Reload).value_or("none"), "none");
    EXPECT_TRUE(db.link.lstchange);

    ui.saveAnswers.push_back(dir.file("fresh.tdd"));
    ui.answers = {MsgResult::Yes};
    db.Button4Click();
    EXPECT_EQ(settings.stored(SettingKey::Database).value_or(""), dir.file("fresh.tdd"));
    EXPECT_EQ(settings.stored(SettingKey::Reload).value_or(""), "1");
}

TEST_F(EditorTest, LadenReplacesEverythingAndCountsAsAChange) {
    showWith(write("mine.tdd", EditorDb{}));
    // A cancelled open dialog, after which Laden must not show a message.
    ui.openAnswers.push_back(std::nullopt);
    db.Button5Click();
    EXPECT_TRUE(ui.messages.empty());

    EditorDb other;
    other.datum = "03.03.2026";
    other.idmax = "40";
    other.groups = {"Aromen"};
    other.records.resize(1);
    const std::string path = write("sub/other.tdd", other);
    ui.openAnswers.push_back(path);
    db.Button5Click();
    EXPECT_EQ(db.Caption, "Datenbank: other.tdd");
    EXPECT_EQ(db.editorFile(), path);
    EXPECT_EQ(db.lbl_datum(), "Datum: 03.03.2026");
    // Taken from the file as it is, although its one record has id 1; the next Neu would continue
    // from 40.
    EXPECT_EQ(db.database().idmax, 40);
    EXPECT_EQ(db.database().groups, Strings{"Aromen"});
    EXPECT_EQ(db.ComboBox1Items(), Strings{"Aromen"});
    EXPECT_EQ(db.lbl_anzahl(), "Anzahl Datensätze: 1");
    EXPECT_TRUE(db.btn_uebernehmenEnabled());
    // A load through Laden counts as a change, whereas the load in FormShow() ends with the flag
    // cleared.
    EXPECT_TRUE(db.link.lstchange);
    EXPECT_EQ(ui.messages.back(), (RecordedMessage{"Datei other.tdd wurde erfolgreich geladen!",
                                                   MsgType::Information, MsgButtons::Ok}));
}

TEST_F(EditorTest, LadenOfABadFileChangesNothingButAWrongRootNamesTheFile) {
    const std::string mine = write("mine.tdd", EditorDb{});
    showWith(mine);
    // Set by hand because showing the window does not put a file name into the caption; the check
    // below needs a text that could be lost.
    db.Caption = "Datenbank: mine.tdd";
    ui.openAnswers.push_back(write("broken.tdd", "<tandorix><datum>"));
    db.Button5Click();
    EXPECT_EQ(texts(), Strings{kLoadErrorText});
    EXPECT_EQ(db.Caption, "Datenbank: mine.tdd");
    EXPECT_EQ(db.editorFile(), mine);

    const std::string wrong =
        write("wrong.tdd", "<?xml version=\"1.0\"?><Tandorix><idmax>9</idmax></Tandorix>");
    ui.openAnswers.push_back(wrong);
    db.Button5Click();
    EXPECT_EQ(db.Caption, "Datenbank: wrong.tdd");
    EXPECT_EQ(db.editorFile(), wrong);
    // The caption and the path already follow the chosen file, yet the list and the counter are
    // still those of mine.tdd.
    EXPECT_EQ(db.list().rowCount(), 3);
    EXPECT_EQ(db.database().idmax, 3);
    EXPECT_FALSE(db.link.lstchange);
    EXPECT_FALSE(db.btn_uebernehmenEnabled());
}

TEST_F(EditorTest, AUtf8FileIsSavedAsLatin1) {
    EditorDb content;
    // The ß exists in Latin-1 as the byte DF, but the long dash does not. It has to be written as
    // the character reference &#8211; to survive.
    content.records[0][2] = "Weißfisch – grob";
    const std::string file = write("mine.tdd", content);
    showWith(file);
    ui.saveAnswers.push_back(file);
    db.Button4Click();
    const std::string bytes = TempDir::read(file);
    EXPECT_NE(bytes.find("encoding=\"ISO-8859-1\""), std::string::npos);
    // The literal is split after the escape because a hex escape takes in all hex digits that
    // follow, and the "f" of "fisch" is one.
    EXPECT_NE(bytes.find("Wei\xDF"
                         "fisch &#8211; grob"),
              std::string::npos);
    EXPECT_EQ(LoadDatabaseFile(file).records[0][2], "Weißfisch – grob");
}

TEST_F(EditorTest, AnInputAFileCannotHoldIsNamedByItsLabelAndNothingChanges) {
    showWith(write("mine.tdd", EditorDb{}));
    db.btn_neuClick();
    // The control character follows three letters, hence position 4 in the message. It is refused
    // when the input is applied, so it never reaches the list and cannot make a later save fail.
    db.edt_lieferant().text = "Hof\x01";
    ui.messages.clear();
    db.btn_uebernehmenClick();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text,
              "Das Feld \"Lieferant\" enthält an Stelle 4 ein Steuerzeichen (Code 1), das eine "
              "Tandorix-Datei nicht speichern kann.\r\nDie Eingabe wurde nicht übernommen.");
    EXPECT_EQ(ui.messages[0].type, MsgType::Error);
    EXPECT_EQ(db.list().rowCount(), 3);
}

TEST_F(EditorTest, SpeaksEnglishWhenEnglishIsChosen) {
    // The fixture has already constructed the editor at this point, so the English texts below
    // show that the handlers look up their wording when they run.
    const EnglishTexts english;
    const std::string other = write("elsewhere/other.tdd", EditorDb{});
    ui.openAnswers.push_back(other);
    showWith("/nowhere/gone.tdd");
    ASSERT_GE(ui.messages.size(), 1u);
    EXPECT_THAT(ui.messages[0].text, ::testing::EndsWith("\r\nPlease choose a database file..."));
    ASSERT_EQ(ui.openRequests.size(), 1u);
    EXPECT_EQ(ui.openRequests[0].filter, "Tandorix file (*.tdd)|*.tdd");
    EXPECT_EQ(db.Caption, "Database: other.tdd");
    EXPECT_EQ(db.lbl_datum(), "Date: 01.02.2026");
    EXPECT_EQ(db.lbl_anzahl(), "Ingredients: 3");
    EXPECT_EQ(texts().back(), "File other.tdd loaded successfully!");

    db.btn_neuClick();
    db.edt_lieferant().text = "Hof\x01";
    db.btn_uebernehmenClick();
    EXPECT_THAT(texts().back(), ::testing::StartsWith("The field \"Supplier\" "));
    EXPECT_THAT(texts().back(), ::testing::EndsWith("\r\nThe entry was not applied."));

    ui.answers = {MsgResult::Yes};
    // Empties the list as well, which is what makes the save below end in the English refusal.
    db.Alleslschen1Click();
    EXPECT_EQ(ui.messages.back().text, "Do you really want to delete the whole ingredient list?");
    db.Button4Click();
    EXPECT_EQ(texts().back(),
              "Save error: the ingredient list is empty.\r\nSaving is not possible!");
}

}  // namespace
}  // namespace tz::test
