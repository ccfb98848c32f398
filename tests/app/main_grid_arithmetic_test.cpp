// Arithmetic errors of huge cell values: reported once, in the program's own
// words, with the box showing that it has no totals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/main_fixture.h"

namespace tz {
namespace {

struct Cells {
    std::string share, price = "1", protein = "0";
};

class MainGridArithmetic : public test::MainWindowFixture {
protected:
    Tfrm_main& w = startDrawn();

    // Fills the last row as the picker does, then types the whole share at once.
    void add(const Cells& c) {
        const int r = addIngredient(
            {.price = c.price, .protein = c.protein, .group = "", .supplier = "", .bulk = "0"});
        w.StringGrid1SetEditText(ColShare, r, c.share);
    }
};

TEST_F(MainGridArithmetic, HugeValuesInvalidateTheBoxAndAreReportedOnce) {
    struct Case {
        const char* name;
        std::vector<Cells> rows;
        std::string message;
    };
    const std::vector<Case> cases{
        {"contribution beyond the whole numbers",
         {{"100", "1", "1e20"}},
         "Ungültige Gleitkommaoperation"},
        {"contribution overflows", {{"1e300", "0", "1e300"}}, "Gleitkommaüberlauf"},
        {"share sum overflows", {{"1e308", "0"}, {"1e308", "0"}}, "Gleitkommaüberlauf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.messages.clear();
        w.Button9Click();
        w.StringGrid1DrawCell();  // a clean pass: the same fault is news again
        for (const Cells& row : c.rows) add(row);
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0],
                  (test::RecordedMessage{c.message, MsgType::Error, MsgButtons::Ok}));
        EXPECT_FALSE(w.summary.totalsValid);
        EXPECT_EQ(boxLabels(), std::vector<std::string>(6, "Fehler "));
        EXPECT_EQ(w.summary.pb_prozent.position, 0);
        EXPECT_EQ(w.panels.tipsSlide.value, -40);

        // Redraws do not repeat it.
        for (int i = 0; i < 3; ++i) w.chk_rollClick();
        w.StringGrid1DrawCell();
        EXPECT_EQ(ui.messages.size(), 1u);
        EXPECT_FALSE(w.summary.totalsValid);
    }
}

TEST_F(MainGridArithmetic, OverflowingCostIsReportedAsOverflowAndKeepsTheCell) {
    add({"1", "1e300"});
    ASSERT_TRUE(ui.messages.empty());
    const std::string cost = w.mix.StringGrid1.cell(ColCost, 1);
    w.StringGrid1SetEditText(ColShare, 1, "1e300");
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Gleitkommaüberlauf");
    EXPECT_EQ(w.mix.StringGrid1.cell(ColCost, 1), cost);
    EXPECT_EQ(w.mix.StringGrid1.cell(ColShare, 1), "1e300");
    for (const std::string& label : boxLabels()) EXPECT_EQ(label.find("INF"), std::string::npos);
}

TEST_F(MainGridArithmetic, ShareSumBeyondTheWholeNumbersIsAFullBar) {
    add({"1e20", "0"});
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_TRUE(w.summary.totalsValid);
    EXPECT_EQ(w.summary.pb_prozent.position, 100);
    EXPECT_EQ(w.summary.lbl_prozent_prozent, "1E20% ");
}

}  // namespace
}  // namespace tz
