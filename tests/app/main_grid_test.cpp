/*
 * Drives the main window's recipe grid through its event handlers and checks the cells, the totals
 * box, the hint panel and the recorded messages. A test adds ingredients, types into cells or
 * clicks, and each edit leads to a pass that recomputes row costs and totals. Values written
 * straight into the grid or the settings bypass the handlers, so such tests call
 * StringGrid1DrawCell or another handler before they look. Messages pile up in ui.messages for the
 * whole test, which is why expected counts grow from step to step. Button9Click empties the grid
 * between cases that share one window.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/main_fixture.h"

namespace tz {
namespace {

using Ingredient = test::IngredientCells;

class MainGrid : public test::MainWindowFixture {
protected:
    // The window is started once per test, as the fixture is built, so no test sees rows or
    // settings left by another.
    Tfrm_main& w = startDrawn();

    // The share is typed key by key, so "10" passes through "1" first and sets off a pass for each
    // text. An empty share types nothing and leaves the cell as the ingredient filled it.
    int add(const Ingredient& in, const std::string& share = "") {
        const int r = addIngredient(in);
        if (!share.empty()) type(ColShare, r, share);
        return r;
    }

    // Row 0 holds the headers and is skipped. The empty trailing row is included, so expected
    // lists normally end in "".
    std::vector<std::string> descriptions() const {
        std::vector<std::string> out;
        for (int r = 1; r < w.mix.StringGrid1.rowCount(); ++r)
            out.push_back(w.mix.StringGrid1.cell(ColDescription, r));
        return out;
    }

    // Only the setting changes here; the panel reacts on the next pass. A stored "0" switches the
    // hints off again.
    void hintsOn() { w.settings().store(SettingKey::Tips, "-1"); }
};

TEST_F(MainGrid, StartsWithTwoRowsAndAnIngredientAppendsTheTrailingRow) {
    EXPECT_EQ(w.mix.StringGrid1.rowCount(), 2);
    add({"Fischmehl"});
    EXPECT_EQ(w.mix.StringGrid1.rowCount(), 3);
    EXPECT_EQ(w.mix.StringGrid1.cell(ColId, 1), "1");
    EXPECT_EQ(w.mix.StringGrid1.cell(ColId, 2), "2");
    EXPECT_EQ(w.mix.StringGrid1.row(2).cells[ColDescription], "");
}

TEST_F(MainGrid, RowCostFollowsEveryKeystroke) {
    struct Case {
        std::string share, price, cost;
    };
    // The cost is share times price over 100, rounded to cents: 33,3 x 1,7 gives 0,5661 and so
    // 0,57, while 0,5 x 0,01 gives 0,00005 and so 0,00. "12," is a number half typed and must
    // count as 12 without a message.
    for (const Case& c : {Case{"10", "2,50", "0,25"}, Case{"33,3", "1,7", "0,57"},
                          Case{"12,", "2", "0,24"}, Case{"0,5", "0,01", "0,00"}}) {
        const int r = add({"X", c.price}, c.share);
        EXPECT_EQ(w.mix.StringGrid1.cell(ColCost, r), c.cost) << c.share << " x " << c.price;
        EXPECT_EQ(w.mix.StringGrid1.cell(ColShare, r), c.share);
    }
    EXPECT_TRUE(ui.messages.empty());
    // An emptied share leaves the cost as it was.
    w.StringGrid1SetEditText(ColShare, 1, "");
    // Row 1 still holds the first case, 10 % of 2,50, because every case adds a row of its own.
    EXPECT_EQ(w.mix.StringGrid1.cell(ColCost, 1), "0,25");
}

TEST_F(MainGrid, LetterInAShareGivesOneMessageAndTheWindowGoesOn) {
    const int r = add({"Mais", "2,50", "10"}, "10");
    type(ColShare, r, "10a");  // "1", "10" again, then the bad text
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0], (test::RecordedMessage{"'10a' ist kein gültiger Gleitkommawert",
                                                     MsgType::Error, MsgButtons::Ok}));
    EXPECT_EQ(w.mix.StringGrid1.cell(ColShare, r), "10a");
    // The cost stays at the last share that could be read: 10 % of 2,50.
    EXPECT_EQ(w.mix.StringGrid1.cell(ColCost, r), "0,25");
    EXPECT_FALSE(w.summary.totalsValid);
    EXPECT_EQ(w.summary.lbl_prozent_prozent, "Fehler ");
    EXPECT_EQ(w.summary.pb_prozent.position, 0);

    // Each further bad keystroke is reported once; fixing the text heals the box.
    w.StringGrid1SetEditText(ColShare, r, "10ab");
    EXPECT_EQ(ui.messages.size(), 2u);
    w.StringGrid1SetEditText(ColShare, r, "20");
    EXPECT_EQ(ui.messages.size(), 2u);
    EXPECT_TRUE(w.summary.totalsValid);
    EXPECT_EQ(w.mix.StringGrid1.cell(ColCost, r), "0,50");
    EXPECT_EQ(w.summary.lbl_prozent_prozent, "20% ");
    EXPECT_EQ(w.summary.lbl_preis_preis, "0,50 € ");
    EXPECT_EQ(w.summary.lastPassError, "");
}

TEST_F(MainGrid, BadNutrientIsReportedOncePerDistinctText) {
    // Typing the share "10" runs more than one pass over the bad protein cell, yet one message is
    // expected.
    add({"A", "1", "x"}, "10");
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "'x' ist kein gültiger Gleitkommawert");
    for (int i = 0; i < 5; ++i) w.chk_rollClick();
    w.StringGrid1DrawCell();
    EXPECT_EQ(ui.messages.size(), 1u);
    EXPECT_FALSE(w.summary.totalsValid);
    EXPECT_EQ(w.summary.lbl_preis_preis, "Fehler ");

    // The first bad cell is still in the way; a different bad text is new.
    w.StringGrid1SetEditText(ColProtein, 1, "y");
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[1].text, "'y' ist kein gültiger Gleitkommawert");
    w.StringGrid1DrawCell();
    EXPECT_EQ(ui.messages.size(), 2u);

    w.StringGrid1SetEditText(ColProtein, 1, "30");
    EXPECT_TRUE(w.summary.totalsValid);
    // 30 % protein at a share of 10 % gives 3 %.
    EXPECT_EQ(w.summary.lbl_prot_prozent, "3% ");
    // After a clean pass the same fault is news again.
    w.StringGrid1SetEditText(ColProtein, 1, "x");
    EXPECT_EQ(ui.messages.size(), 3u);
}

TEST_F(MainGrid, SelectionInARowWithoutProtein) {
    add({"Ohne", "1", ""});
    // Without a protein value the share cell refuses the selection, but the row number is recorded
    // before the refusal takes effect.
    EXPECT_FALSE(w.StringGrid1SelectCell(ColShare, 1));
    EXPECT_EQ(w.mix.cursor.SelectedRowNumber, 1);  // chosen for deletion all the same
    EXPECT_FALSE(w.StringGrid1SelectCell(ColCost, 2));
    EXPECT_EQ(w.mix.cursor.SelectedRowNumber, 2);
    EXPECT_EQ(w.mix.cursor.gridCol, ColPrice);  // the refused cells did not move the selection
    // The protein cell itself stays reachable in such a row, otherwise the missing value could
    // never be entered.
    EXPECT_TRUE(w.StringGrid1SelectCell(ColProtein, 1));
    EXPECT_EQ(w.mix.cursor.gridCol, ColProtein);
    EXPECT_EQ(w.mix.cursor.gridRow, 1);
    w.StringGrid1SetEditText(ColProtein, 1, "20");
    EXPECT_TRUE(w.StringGrid1SelectCell(ColShare, 1));
    EXPECT_EQ(w.mix.cursor.gridCol, ColShare);
}

TEST_F(MainGrid, DeleteRowRemovesTheSelectedRowThenTheOneThatMovedIn) {
    add({"A", "1", "1"});
    add({"B", "1", "1"});
    add({"C", "1", "1"});
    w.Button4Click();  // nothing selected yet
    EXPECT_EQ(descriptions(), (std::vector<std::string>{"A", "B", "C", ""}));
    w.StringGrid1SelectCell(ColShare, 2);
    w.Button4Click();
    EXPECT_EQ(descriptions(), (std::vector<std::string>{"A", "C", ""}));
    EXPECT_EQ(w.mix.StringGrid1.cell(ColId, 3), "3");
    // The selected row number is still 2 after the first deletion, and C has moved up into that
    // row, so a second click removes C.
    w.Button4Click();
    EXPECT_EQ(descriptions(), (std::vector<std::string>{"A", ""}));
}

TEST_F(MainGrid, DragAndDropMovesTheRow) {
    struct Case {
        int from, to;
        std::vector<std::string> expected;
    };
    // The dragged row ends up at the target's index and the rows between shift by one: moving 3 to
    // 1 turns A, B, C into C, A, B.
    for (const Case& c : {Case{3, 1, {"C", "A", "B", ""}}, Case{1, 3, {"B", "C", "A", ""}}}) {
        w.Button9Click();
        add({"A"});
        add({"B"});
        add({"C"});
        w.StringGrid1MouseDown(c.from);
        EXPECT_TRUE(w.StringGrid1DragOver(c.to));
        // Row 0 is the header and accepts no drop.
        EXPECT_FALSE(w.StringGrid1DragOver(0));
        w.StringGrid1DragDrop(c.to);
        EXPECT_EQ(descriptions(), c.expected);
        for (int r = 1; r < w.mix.StringGrid1.rowCount(); ++r)
            EXPECT_EQ(w.mix.StringGrid1.cell(ColId, r), std::to_string(r));
    }
    // A press outside the rows starts no drag, so even the valid row 2 refuses the drop.
    w.StringGrid1MouseDown(-1);
    EXPECT_FALSE(w.StringGrid1DragOver(2));
}

// Once the empty row 2 has moved to the top, A is the last row. The grid must end in an empty row,
// so another one is appended.
TEST_F(MainGrid, DraggingTheTrailingRowUpGetsANewOneAppended) {
    add({"A"});
    w.StringGrid1MouseDown(2);
    w.StringGrid1DragDrop(1);
    EXPECT_EQ(descriptions(), (std::vector<std::string>{"", "A", ""}));
}

TEST_F(MainGrid, DeleteAllEmptiesTheGridAndResetsTheFields) {
    for (int i = 0; i < 10; ++i) add({"Zutat " + std::to_string(i), "2", "10"}, "10");
    w.mix.edt_mixname.text = "Sommermix";
    w.mix.edt_datum.text = "01.01.2020";
    w.mix.edt_kilo.text = "5";
    w.mix.edt_eier.text = "4";
    w.mix.chk_roll.checked = true;
    w.mix.Memo1.lines = {"eine", "Bemerkung"};
    w.Button9Click();
    EXPECT_EQ(w.mix.StringGrid1.rowCount(), 2);
    // Only the number cell is filled; the other cells of the remaining row are empty.
    EXPECT_EQ(w.mix.StringGrid1.row(1), (RecipeRow{{"1"}}));
    EXPECT_EQ(w.mix.edt_mixname.text, "");
    // The date is set anew rather than emptied, and a constant can be expected only while the
    // fixture supplies a fixed day.
    EXPECT_EQ(w.mix.edt_datum.text, "15.12.2026");
    EXPECT_EQ(w.mix.edt_kilo.text, "1");
    EXPECT_EQ(w.mix.edt_eier.text, "0");
    EXPECT_FALSE(w.mix.chk_roll.checked);
    EXPECT_TRUE(w.mix.Memo1.lines.empty());
    EXPECT_EQ(w.summary.lbl_prozent_prozent, "0% ");
}

TEST_F(MainGrid, EnterMovesDownAndFromTheLastRowToRowOne) {
    add({"A", "1", "1"});
    add({"B", "1", "1"});
    ASSERT_TRUE(w.StringGrid1SelectCell(ColPrice, 2));
    // With A, B and the trailing row, Enter goes from row 2 to 3 and then wraps to 1, never onto
    // the header. Other keys do not move the selection, and the column is kept throughout.
    w.StringGrid1KeyPress('\r');
    EXPECT_EQ(w.mix.cursor.gridRow, 3);
    w.StringGrid1KeyPress('x');
    EXPECT_EQ(w.mix.cursor.gridRow, 3);
    w.StringGrid1KeyPress('\r');
    EXPECT_EQ(w.mix.cursor.gridRow, 1);
    EXPECT_EQ(w.mix.cursor.gridCol, ColPrice);
}

TEST_F(MainGrid, EggsFieldNeverStaysEmpty) {
    w.mix.edt_eier.text = "";
    w.edt_eierChange();
    EXPECT_EQ(w.mix.edt_eier.text, "0");
    // Only an empty text is replaced; text that is no number is left as typed.
    w.mix.edt_eier.text = "3,x";
    w.edt_eierChange();
    EXPECT_EQ(w.mix.edt_eier.text, "3,x");
}

TEST_F(MainGrid, EmptyGridShowsZerosAndNoHint) {
    hintsOn();
    w.StringGrid1DrawCell();
    for (const std::string* label :
         {&w.summary.lbl_prozent_prozent, &w.summary.lbl_prot_prozent, &w.summary.lbl_fett_prozent,
          &w.summary.lbl_khd_prozent, &w.summary.lbl_h2o_prozent})
        EXPECT_EQ(*label, "0% ");
    EXPECT_EQ(w.summary.lbl_preis_preis, "0,00 € ");
    for (const ProgressBar* bar : {&w.summary.pb_prozent, &w.summary.pb_protein, &w.summary.pb_fett,
                                   &w.summary.pb_khd, &w.summary.pb_h2o, &w.summary.pb_preis})
        EXPECT_EQ(bar->position, 0);
    // -40 is the slide's closed position; with a hint showing it stands at 5.
    EXPECT_EQ(w.panels.tipsSlide.value, -40);
    EXPECT_FALSE(w.panels.tipsSlide.open);
    for (int slot = 1; slot <= 4; ++slot) EXPECT_EQ(w.summary.TipTexts[slot], "");
    EXPECT_EQ(w.panels.pnl_tipsColor, kTipsRed);
}

TEST_F(MainGrid, BoxShowsTheTotals) {
    add({"A", "1", "40"}, "33,3");
    add({"B", "1", "40"}, "33,3");
    add({"C", "1", "40"}, "33,4");
    EXPECT_EQ(w.summary.lbl_prozent_prozent, "100% ");
    EXPECT_EQ(w.summary.pb_prozent.position, 100);
    EXPECT_EQ(w.summary.lbl_prot_prozent, "39% ");    // 13 + 13 + 13: each row rounded
    EXPECT_EQ(w.summary.lbl_preis_preis, "0,99 € ");  // 0,33 each, the cost cells are cents

    w.Button9Click();
    add({"A", "1", "10"}, "5");
    add({"B", "1", "10"}, "5");
    // Each row gives exactly 0,5, which rounds to the even neighbour 0, so two rows still add up
    // to 0.
    EXPECT_EQ(w.summary.lbl_prot_prozent, "0% ");
    w.Button9Click();
    add({"A", "1", "10"}, "15");
    // 15 % of 10 is 1,5, and rounding half to even gives 2 here.
    EXPECT_EQ(w.summary.lbl_prot_prozent, "2% ");
    EXPECT_EQ(w.summary.pb_protein.position, 2);

    // Bars stop at 100.
    add({"B", "1", "0"}, "250");
    EXPECT_EQ(w.summary.lbl_prozent_prozent, "265% ");
    EXPECT_EQ(w.summary.pb_prozent.position, 100);
}

TEST_F(MainGrid, HintsFollowTheThresholds) {
    hintsOn();
    w.settings().store(SettingKey::H2o, "0");
    // The solubility of the empty grid is 0, equal to the limit, so a hint appears on reaching the
    // limit and not just above it.
    w.StringGrid1DrawCell();
    EXPECT_EQ(w.summary.TipTexts[1],
              "!!! Hinweis(H2O): Die Löslichkeit sollte 0% nicht überschreiten!");
    EXPECT_EQ(w.summary.TipTexts[2], "");
    EXPECT_EQ(w.panels.tipsSlide.value, 5);
    EXPECT_EQ(w.panels.pnl_tipsColor, kTipsRed);
    EXPECT_EQ(w.panels.lbl_tipsColor, kWhite);

    // An 80 % protein ingredient at a share of 50 % meets the limit of 40; raising the limit to 41
    // clears the slot.
    add({"A", "1", "80"}, "50");  // protein exactly 40
    EXPECT_EQ(w.summary.TipTexts[2],
              "!!! Hinweis(Protein): Der Proteinanteil sollte 40% nicht überschreiten!");
    w.settings().store(SettingKey::Protein, "41");
    w.StringGrid1DrawCell();
    EXPECT_EQ(w.summary.TipTexts[2], "");
}

TEST_F(MainGrid, HintsOffLeaveTheSlotsAndColoursAlone) {
    hintsOn();
    w.settings().store(SettingKey::Khd, "0");
    w.StringGrid1DrawCell();
    ASSERT_NE(w.summary.TipTexts[4], "");
    w.settings().store(SettingKey::Tips, "0");
    // A colour the hints do not use shows whether the pass repaints the panel. With hints off it
    // closes the slide but keeps both colour and slot texts.
    w.panels.pnl_tipsColor = kCream;
    w.StringGrid1DrawCell();
    EXPECT_NE(w.summary.TipTexts[4], "");
    EXPECT_EQ(w.panels.tipsSlide.value, -40);
    EXPECT_EQ(w.panels.pnl_tipsColor, kCream);
}

TEST_F(MainGrid, BadThresholdIsReportedOnceAndKeepsTheBox) {
    hintsOn();
    w.settings().store(SettingKey::Fett, "zehn");
    add({"A", "2", "10"}, "10");
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "''zehn'' ist kein gültiger Integer-Wert");
    // The unreadable limit affects the hints alone: the totals stay valid and the panel stays
    // closed.
    EXPECT_TRUE(w.summary.totalsValid);
    EXPECT_EQ(w.summary.lbl_prozent_prozent, "10% ");
    EXPECT_EQ(w.panels.tipsSlide.value, -40);
}

TEST_F(MainGrid, RollServiceIsAddedWhenTheBoxIsClicked) {
    w.settings().store(SettingKey::RollService, "2,89");
    add({"A", "3,45", "0"}, "100");
    EXPECT_EQ(w.summary.lbl_preis_preis, "3,45 € ");
    // The blanked header cell shows that the click also writes the column titles again.
    w.mix.StringGrid1.setCell(ColId, 0, "");
    w.mix.chk_roll.checked = true;
    w.chk_rollClick();
    // The stored rolling price is added to the mix: 3,45 + 2,89 = 6,34.
    EXPECT_EQ(w.summary.lbl_preis_preis, "6,34 € ");
    EXPECT_EQ(w.mix.StringGrid1.cell(ColId, 0), "ID");
    w.mix.chk_roll.checked = false;
    w.chk_rollClick();
    EXPECT_EQ(w.summary.lbl_preis_preis, "3,45 € ");
}

TEST_F(MainGrid, LoadedRowsWrittenBeyondTheRowCountShowOnTheNextPass) {
    w.Button9Click();
    for (int r = 1; r <= 15; ++r) {
        w.mix.StringGrid1.setCell(ColShare, r, "1");
        w.mix.StringGrid1.setCell(ColDescription, r, "Zeile " + std::to_string(r));
        w.mix.StringGrid1.setCell(ColCost, r, "0,10");
        for (int c = ColProtein; c <= ColH2o; ++c) w.mix.StringGrid1.setCell(c, r, "0");
    }
    // Writing cells beyond the end stores them without raising the row count; the next pass does
    // that.
    EXPECT_EQ(w.mix.StringGrid1.rowCount(), 2);
    w.StringGrid1DrawCell();
    // 15 filled rows, the header and a new trailing row make 17.
    ASSERT_EQ(w.mix.StringGrid1.rowCount(), 17);
    EXPECT_EQ(w.mix.StringGrid1.cell(ColDescription, 15), "Zeile 15");
    EXPECT_EQ(w.mix.StringGrid1.cell(ColId, 16), "16");
    EXPECT_EQ(w.summary.lbl_prozent_prozent, "15% ");
    EXPECT_EQ(w.summary.lbl_preis_preis, "1,50 € ");
}

}  // namespace
}  // namespace tz
