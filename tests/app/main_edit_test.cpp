// The main window's undo and redo, shares to 100 %, warnings on the recipe, the
// question before a changed mix is lost, and dropped files.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/main.h"
#include "platform/errors.h"
#include "tests/support/db_builder.h"
#include "tests/support/main_fixture.h"

namespace tz {
namespace {

using test::RecordedMessage;

// Tests the main window's logic without a real UI by setting fields and calling the event handlers
// a view would call. SetUp() writes a small database, a mix file and the settings, then opens a
// drawn window on them. take(), type() and typeName() imitate double clicks and single keys, so
// the history merges or separates steps as it would for a user. seen() gathers what is visible,
// and the undo test compares such pictures before and after a step. Tests that loop over whole
// windows call SetUp() again to begin each round with a new one.
test::Db::Record record(const std::string& id, const std::string& name, const std::string& supplier,
                        const std::string& price, const std::string& usable,
                        const std::string& protein) {
    return {id, "Mehle", name, supplier, price, usable, protein, "5", "10", "1", "20"};
}

// The tests count on these values: Fischmehl costs 2,5 and is usable up to 30 %, Weizenmehl costs
// 1 and leaves the limit empty, Kleber costs 4 with a limit of 10 %.
const std::string kEditDb =
    test::Db{.datum = "1.1.2026",
             .idmax = "3",
             .groups = {"Mehle"},
             .records = {record("1", "Fischmehl", "Nord", "2,5", "30", "65"),
                         record("2", "Weizenmehl", "Nord", "1", "", "12"),
                         record("3", "Kleber", "Süd", "4", "10", "80")}};

// The text is ISO-8859-1, where the byte FC is ü. The literal is split right after it, since a hex
// escape takes in every hex digit that follows and the d of Süd would become part of it.
const std::string kMix =
    "<?xml version=\"1.0\" "
    "encoding=\"ISO-8859-1\"?><tandorix><name>Geladen</name><datum>01.01.2026</datum>"
    "<eier>4</eier><kilo>3</kilo><rollservice>0</rollservice><bemerkung><inhalt>aus "
    "Datei</inhalt></bemerkung>"
    "<zutaten><index><anteil>100</anteil><beschreibung>Kleber</beschreibung><lieferant>S\xFC"
    "d</lieferant>"
    "<euro>4,00</euro><euro-kg>4</euro-kg><prot>80</prot><fett>5</fett><khd>10</khd><h2o>20</h2o></"
    "index>"
    "</zutaten></tandorix>";

const char* const kAskSave = "Der Mix wurde geändert. Speichern?";

class MainEdit : public test::MainWindowFixture {
public:
    Tfrm_main* w = nullptr;

    void SetUp() override {
        dir.write("db.tdd", kEditDb);
        dir.write("mix.tdx", kMix);
        dir.write("options.ini",
                  "[version]\nver=2.0\n[datenbank]\ndatei=" + dir.file("db.tdd") + "\n");
        w = &startDrawn();
    }

    // A double click on the picker's ingredient at position, as the user takes it.
    int take(std::size_t position, const std::string& share = "") {
        // Taking an ingredient fills the last row, the empty input row, so its index is known
        // beforehand; the grid then has a new input row below.
        const int r = w->mix.StringGrid1.rowCount() - 1;
        w->picker.select(position);
        w->ListView1DblClick();
        if (!share.empty()) type(ColShare, r, share);
        return r;
    }
    void type(int col, int row, const std::string& text) {
        // Selecting the cell comes first, as a click would; then each prefix is one edit, so 45
        // arrives as 4 and then 45, and the window reacts to both.
        w->StringGrid1SelectCell(col, row);
        for (std::size_t n = 1; n <= text.size(); ++n)
            w->StringGrid1SetEditText(col, row, text.substr(0, n));
    }
    void typeName(const std::string& text) {
        // Setting the text raises no event here, so the handler is called after each letter.
        for (std::size_t n = 1; n <= text.size(); ++n) {
            w->mix.edt_mixname.text = text.substr(0, n);
            w->edt_mixnameChange();
        }
    }
    // A mix of three ingredients with fields, recorded step by step.
    void compose() {
        take(0, "30");
        take(1, "50");
        take(2, "20");
        typeName("Frühjahr");
    }

    // Everything a user sees of the mix: grid, fields, box, marks.
    struct Seen {
        MixState mix;
        int rows;
        std::vector<std::string> box;
        std::vector<std::string> marks;
        // Compares all four members, so a mark or box entry that undo misses makes two pictures
        // unequal.
        bool operator==(const Seen&) const = default;
    };
    Seen seen() const {
        Seen s{w->mix.state(), w->mix.StringGrid1.rowCount(), boxLabels(), {}};
        // Row 0 and column 0 are left out; the input row is included, and a mark is noted as
        // column,row.
        for (int r = 1; r < w->mix.StringGrid1.rowCount(); ++r)
            for (int c = 1; c < RecipeGrid::kColumns; ++c)
                if (!w->editing.warnings().at(c, r).empty())
                    s.marks.push_back(std::to_string(c) + "," + std::to_string(r));
        return s;
    }
};

TEST_F(MainEdit, EachKindOfChangeUndoesExactlyAndRedoes) {
    struct Case {
        const char* what;
        std::function<void(MainEdit&)> change;
    };
    // Each change gets the fixture as an argument and must come to exactly one undo step, even
    // where it types several characters.
    const std::vector<Case> cases{
        {"share typed", [](MainEdit& t) { t.type(ColShare, 2, "45"); }},
        {"ingredient taken", [](MainEdit& t) { t.take(2); }},
        {"row deleted",
         [](MainEdit& t) {
             // Button4Click takes no row, so the selection says which one goes.
             t.w->StringGrid1SelectCell(ColPrice, 2);
             t.w->Button4Click();
         }},
        {"Alles löschen", [](MainEdit& t) { t.w->Button9Click(); }},
        {"row dragged",
         [](MainEdit& t) {
             t.w->StringGrid1MouseDown(3);
             t.w->StringGrid1DragDrop(1);
         }},
        {"mix loaded", [](MainEdit& t) { t.w->mixFiles.load(t.dir.file("mix.tdx")); }},
        {"name", [](MainEdit& t) { t.typeName("Sommer"); }},
        {"date",
         [](MainEdit& t) {
             t.w->mix.edt_datum.text = "02.02.2026";
             t.w->edt_datumChange();
         }},
        {"quantity",
         [](MainEdit& t) {
             t.w->mix.edt_kilo.text = "5";
             t.w->edt_kiloChange();
         }},
        {"eggs",
         [](MainEdit& t) {
             t.w->mix.edt_eier.text = "3";
             t.w->edt_eierChange();
         }},
        {"roll service",
         [](MainEdit& t) {
             t.w->mix.chk_roll.checked = true;
             t.w->chk_rollClick();
         }},
        {"remarks",
         [](MainEdit& t) {
             t.w->mix.Memo1.lines = {"fein", "mahlen"};
             t.w->Memo1Change();
         }},
        {"filled to 100 %",
         [](MainEdit& t) {
             // The other rows hold 50 + 20, so row 1 goes from 35 to 30.
             t.w->StringGrid1SelectCell(ColShare, 1);
             t.w->Auf100auffllen1Click();
         }},
        {"scaled to 100 %", [](MainEdit& t) { t.w->Anteileauf100skalieren1Click(); }},
    };
    for (const Case& c : cases) {
        // A new window, so steps and marks of the case before cannot leak in.
        SetUp();
        compose();
        w->settings().store(SettingKey::RollService, "2,89");
        type(ColShare, 1, "35");  // shares sum to 105: a mark to restore as well
        w->mix.edt_kilo.text = "1";
        const Seen before = seen();
        // Without a mark here the comparison could not show that undo restores them.
        ASSERT_FALSE(before.marks.empty());
        const std::size_t steps = w->changes.history().undoSteps();
        c.change(*this);
        const Seen after = seen();
        // A change without visible effect would let the undo checks below pass for nothing.
        EXPECT_NE(after, before) << c.what;
        EXPECT_EQ(w->changes.history().undoSteps(), steps + 1) << c.what << ": one step";
        // Undo, redo and undo again: the last shows that a redone step can be taken back too.
        w->Rckgngig1Click();
        EXPECT_EQ(seen(), before) << c.what;
        EXPECT_TRUE(w->changes.canRedo());
        w->Wiederholen1Click();
        EXPECT_EQ(seen(), after) << c.what;
        w->Rckgngig1Click();
        EXPECT_EQ(seen(), before) << c.what;
    }
}

TEST_F(MainEdit, UndoWalksBackToTheStartAndTheTitleFollowsTheChanges) {
    EXPECT_EQ(w->Caption, "Tandorix-Zorezorire v2.0");
    EXPECT_FALSE(w->changes.canUndo());
    compose();
    EXPECT_EQ(w->Caption, "Tandorix-Zorezorire v2.0*");
    // Taking an ingredient and typing its share are separate steps; a name is one.
    EXPECT_EQ(w->changes.history().undoSteps(), 7u);
    while (w->changes.canUndo()) w->Rckgngig1Click();
    EXPECT_EQ(w->mix.StringGrid1.rowCount(), 2);
    EXPECT_EQ(w->summary.lbl_prozent_prozent, "0% ");
    // The asterisk goes once the mix is back at its first state, although steps to redo remain.
    EXPECT_EQ(w->Caption, "Tandorix-Zorezorire v2.0");
    EXPECT_FALSE(w->changes.changed());
    while (w->changes.canRedo()) w->Wiederholen1Click();
    EXPECT_EQ(w->summary.lbl_prozent_prozent, "100% ");
    // Row 4 is the input row below the three ingredients, which redo has to number again.
    EXPECT_EQ(w->mix.StringGrid1.cell(ColId, 4), "4");
    EXPECT_EQ(w->mix.edt_mixname.text, "Frühjahr");
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(MainEdit, TheWindowKeepsTheLast100Steps) {
    take(0);
    // Two steps a round and the take before them make 301, of which the oldest 201 are dropped.
    for (int i = 1; i <= 150; ++i) {
        w->mix.edt_kilo.text = std::to_string(i);
        w->edt_kiloChange();
        w->StringGrid1SelectCell(ColShare, 1);  // each entry its own run
        w->mix.edt_mixname.text = std::to_string(i);
        w->edt_mixnameChange();
    }
    int undone = 0;
    while (w->changes.canUndo()) {
        w->Rckgngig1Click();
        ++undone;
    }
    EXPECT_EQ(undone, 100);
    // 300 steps of 150 rounds: back to the end of round 100.
    EXPECT_EQ(w->mix.edt_kilo.text, "100");
    EXPECT_EQ(w->mix.edt_mixname.text, "100");
}

TEST_F(MainEdit, FillAndScaleRefuseWithAMessageAndChangeNothing) {
    take(0, "70");
    take(1, "40");
    w->StringGrid1SelectCell(ColShare, 2);
    w->Auf100auffllen1Click();
    // 100 - 70 leaves 30, which costs 0,30 at a price of 1 per kilo.
    EXPECT_EQ(w->mix.StringGrid1.cell(ColShare, 2), "30");
    EXPECT_EQ(w->mix.StringGrid1.cell(ColCost, 2), "0,30");
    EXPECT_EQ(w->summary.lbl_prozent_prozent, "100% ");
    // The empty input row has no ingredient; the other rows would need a negative share.
    w->StringGrid1SelectCell(ColPrice, 3);
    EXPECT_THROW(w->Auf100auffllen1Click(), AppError);
    type(ColShare, 2, "40");
    // Row 1 alone is over 100, so filling row 2 would take -5.
    type(ColShare, 1, "105");
    const MixState before = w->mix.state();
    w->StringGrid1SelectCell(ColShare, 2);
    EXPECT_THROW(w->Auf100auffllen1Click(), AppError);
    EXPECT_EQ(w->mix.state(), before);
    // The sum is 145: 105 / 145 gives 72,4 and 40 / 145 gives 27,6, rounded to one place and still
    // 100 together. The cost follows, 72,4 % of 2,5 being 1,81.
    w->Anteileauf100skalieren1Click();
    EXPECT_EQ(w->mix.StringGrid1.cell(ColShare, 1), "72,4");
    EXPECT_EQ(w->mix.StringGrid1.cell(ColShare, 2), "27,6");
    EXPECT_EQ(w->mix.StringGrid1.cell(ColCost, 1), "1,81");
    EXPECT_EQ(w->summary.lbl_prozent_prozent, "100% ");
}

TEST_F(MainEdit, WarningsFollowTheTyping) {
    const int r = take(0);  // Fischmehl, usable up to 30 %
    type(ColShare, r, "3");
    EXPECT_EQ(w->editing.warnings().at(ColShare, r), "");
    type(ColShare, r, "35");
    EXPECT_EQ(w->editing.warnings().at(ColShare, r),
              "Der Anteil liegt über dem einsetzbaren Anteil von 30 % laut Datenbank.");
    // Exactly the limit is still allowed.
    type(ColShare, r, "30");
    EXPECT_TRUE(w->editing.warnings().empty());
    // Marks never come as message boxes.
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(MainEdit, AChangedMixAsksBeforeItIsLost) {
    struct Case {
        MsgResult answer;
        std::optional<std::string> savePath;
        bool closes;
        bool saved;
    };
    // No and a completed save let the window close; Yes with the save dialog cancelled counts like
    // Cancel, so the mix is not lost.
    for (const Case& c :
         {Case{MsgResult::Cancel, {}, false, false}, Case{MsgResult::No, {}, true, false},
          Case{MsgResult::Yes, {}, false, false},  // save dialog cancelled
          Case{MsgResult::Yes, std::string("gesichert.tdx"), true, true}}) {
        SetUp();
        ui.messages.clear();
        w->Beenden1Click();  // nothing changed: no question
        EXPECT_TRUE(w->closed);
        EXPECT_TRUE(ui.messages.empty());
        w->closed = false;

        take(0, "20");
        ui.answers = {c.answer};
        // An empty optional stands for the cancelled save dialog.
        ui.saveAnswers = {c.savePath ? std::optional<std::string>(dir.file(*c.savePath))
                                     : std::nullopt};
        w->Beenden1Click();
        ASSERT_FALSE(ui.messages.empty());
        EXPECT_EQ(ui.messages.front(),
                  (RecordedMessage{kAskSave, MsgType::Warning, MsgButtons::YesNoCancel}));
        EXPECT_EQ(w->closed, c.closes);
        EXPECT_EQ(std::filesystem::exists(dir.file("gesichert.tdx")), c.saved);
        if (c.saved) {
            EXPECT_EQ(w->Caption, "Tandorix-Zorezorire v2.0");
        }
        // No round may find the file of another; remove() just returns false when there is none.
        std::filesystem::remove(dir.file("gesichert.tdx"));
    }
}

TEST_F(MainEdit, OpeningAnotherMixAndTheRestartAskToo) {
    take(0, "20");
    // Cancel: the mix stays, nothing is loaded.
    ui.answers = {MsgResult::Cancel};
    w->mixFiles.load(dir.file("mix.tdx"));
    EXPECT_EQ(w->mix.StringGrid1.cell(ColDescription, 1), "Fischmehl");
    ui.answers = {MsgResult::No};
    w->mixFiles.load(dir.file("mix.tdx"));
    EXPECT_EQ(w->mix.StringGrid1.cell(ColDescription, 1), "Kleber");
    EXPECT_EQ(w->mix.edt_mixname.text, "Geladen");
    EXPECT_FALSE(w->changes.changed());
    // A loaded mix is one step back to what was there before.
    w->Rckgngig1Click();
    EXPECT_EQ(w->mix.StringGrid1.cell(ColDescription, 1), "Fischmehl");

    // "History löschen": the restart waits for the answer.
    ui.messages.clear();
    // Each click takes three answers in turn, and the last one goes to the save question. Cancel
    // there stops the restart, while No lets a new instance start and this window close.
    ui.answers = {MsgResult::Yes, MsgResult::Ok, MsgResult::Cancel};
    w->Historylschen1Click();
    EXPECT_EQ(ui.messages.back().text, kAskSave);
    EXPECT_EQ(ui.newInstances, 0);
    EXPECT_FALSE(w->closed);
    ui.answers = {MsgResult::Yes, MsgResult::Ok, MsgResult::No};
    w->Historylschen1Click();
    EXPECT_EQ(ui.newInstances, 1);
    EXPECT_TRUE(w->closed);
    EXPECT_EQ(ui.messages.size(), 6u);  // "Nein" is not asked a second time on closing
}

TEST_F(MainEdit, ADroppedMixFileOpensOthersAreRefused) {
    // Refused are another file type, two mix files at once and a name without an extension.
    for (const std::vector<std::string>& refused :
         {std::vector<std::string>{dir.file("db.tdd")},
          std::vector<std::string>{dir.file("mix.tdx"), dir.file("mix.tdx")},
          std::vector<std::string>{"tdx"}}) {
        ui.messages.clear();
        w->FormDropFiles(refused);
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0],
                  (RecordedMessage{
                      "Hier kann nur eine einzelne Tandorix-Mix-Datei (*.tdx) abgelegt werden.",
                      MsgType::Warning, MsgButtons::Ok}));
        EXPECT_EQ(w->mix.StringGrid1.rowCount(), 2);
    }
    // An extension in capitals is accepted too, and a dropped file ends up in the open dialog and
    // at the top of the recent files.
    dir.write("GROSS.TDX", kMix);
    w->FormDropFiles({dir.file("GROSS.TDX")});
    EXPECT_EQ(w->mix.edt_mixname.text, "Geladen");
    EXPECT_EQ(w->mixFiles.OpenDialog1.fileName, dir.file("GROSS.TDX"));
    EXPECT_EQ(w->settings().recentFile(1).value_or(""), dir.file("GROSS.TDX"));
}

}  // namespace
}  // namespace tz
