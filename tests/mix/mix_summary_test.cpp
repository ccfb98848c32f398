/*
 * Runs MixSummary::update over a small grid and checks what the summary box would show: six
 * labels, six bar positions, the hint texts and the position of the hint panel. The grid, the
 * settings and the summary live in the fixture and keep their contents between passes, so a test
 * changes a cell or a setting and runs the next pass against what the previous one left. Each pass
 * returns a SummaryPass with the message to show, which is empty when there is nothing new to say.
 */
#include "mix/mix_summary.h"

#include <gtest/gtest.h>

#include <string>

#include "mix/hints.h"
#include "platform/settings.h"
#include "tests/support/language.h"
#include "tests/support/temp_dir.h"

namespace tz {
namespace {

// The member order matters: settings is built from the folder of dir, so dir has to be constructed
// first and destroyed last. The grid has three rows, the header and two for ingredients.
class MixSummaryTest : public ::testing::Test {
protected:
    test::TempDir dir;
    Settings settings{dir.folder()};
    RecipeGrid grid;
    MixSummary summary;
    const Locale locale = Locale::german();

    MixSummaryTest() {
        grid.writeHeader();
        grid.setRowCount(3);
    }

    // share, cost and the four nutrients of one row
    void row(int r, const std::string& share, const std::string& cost, const std::string& protein,
             const std::string& fat = "0", const std::string& carbs = "0",
             const std::string& h2o = "0") {
        // The nutrient defaults are "0" and not empty because an empty cell in a row with a share
        // does not convert and would fail the whole pass.
        grid.setCell(ColDescription, r, "Zutat " + std::to_string(r));
        grid.setCell(ColShare, r, share);
        grid.setCell(ColCost, r, cost);
        grid.setCell(ColProtein, r, protein);
        grid.setCell(ColFat, r, fat);
        grid.setCell(ColCarbs, r, carbs);
        grid.setCell(ColH2o, r, h2o);
    }

    // shown is a message the caller has already displayed for the same change; null means there
    // was none.
    SummaryPass pass(const std::string* shown = nullptr) {
        return summary.update(grid, false, settings, locale, shown);
    }

    // Same order as bars(): share, price, protein, fat, carbohydrates, H2O.
    std::array<std::string, 6> labels() const {
        return {summary.lbl_prozent_prozent, summary.lbl_preis_preis, summary.lbl_prot_prozent,
                summary.lbl_fett_prozent,    summary.lbl_khd_prozent, summary.lbl_h2o_prozent};
    }
    std::array<int, 6> bars() const {
        return {summary.pb_prozent.position, summary.pb_preis.position, summary.pb_protein.position,
                summary.pb_fett.position,    summary.pb_khd.position,   summary.pb_h2o.position};
    }
};

TEST_F(MixSummaryTest, ValidPassFillsTheBox) {
    row(1, "60", "1,20", "50", "10", "30", "20");
    // Each nutrient is weighted by share and summed: protein 60 * 50% + 40 * 25% = 40, fat 6 + 2 =
    // 8, carbohydrates 18 + 60 = 78, H2O 12 + 0 = 12.
    row(2, "40", "0,80", "25", "5", "150", "0");
    const SummaryPass p = pass();
    EXPECT_TRUE(summary.totalsValid);
    EXPECT_TRUE(p.message.empty());
    EXPECT_EQ(labels(),
              (std::array<std::string, 6>{"100% ", "2,00 € ", "40% ", "8% ", "78% ", "12% "}));
    // The share bar is clamped to 100, the price bar stays empty.
    EXPECT_EQ(bars(), (std::array<int, 6>{100, 0, 40, 8, 78, 12}));
    // Hints are off by default: no slot, the panel stays out.
    EXPECT_FALSE(p.hintsEvaluated);
    EXPECT_EQ(p.tipsSlide, -40);

    // A roll service price is added to the price per kg.
    settings.store(SettingKey::RollService, "2,5");
    // 2,00 from the rows plus 2,50 from the setting. The true argument switches the roll service
    // on, which pass() leaves off.
    summary.update(grid, true, settings, locale);
    EXPECT_EQ(summary.lbl_preis_preis, "4,50 € ");
}

TEST_F(MixSummaryTest, InvalidPassSaysSoOnceAndRecovers) {
    row(1, "50", "0,50", "40");
    pass();
    // A share that does not convert spoils the whole pass, so even the figures the first row could
    // supply turn into the error label.
    row(2, "5x", "0,10", "20");
    const SummaryPass first = pass();
    EXPECT_FALSE(summary.totalsValid);
    EXPECT_FALSE(first.message.empty());
    EXPECT_EQ(summary.lastPassError, first.message);
    for (const std::string& label : labels()) EXPECT_EQ(label, "Fehler ");
    EXPECT_EQ(bars(), (std::array<int, 6>{}));
    EXPECT_EQ(summary.totals.shareSum, 0);
    EXPECT_EQ(first.tipsSlide, -40);

    // The same error on the next pass is not shown again.
    EXPECT_TRUE(pass().message.empty());

    // A different error that the caller already showed for this change is not shown twice.
    row(2, "5y", "0,10", "20");
    const std::string shown = pass().message;  // shown here, once
    EXPECT_FALSE(shown.empty());
    // With the remembered error gone, only the shown argument can hold the message back. The pass
    // still stores it, so later passes stay quiet too.
    summary.lastPassError.clear();
    EXPECT_TRUE(pass(&shown).message.empty());
    EXPECT_EQ(summary.lastPassError, shown);

    row(2, "50", "0,10", "20");
    // A valid pass clears lastPassError as well as the labels' error text. Protein is now 50 * 40%
    // + 50 * 20% = 30.
    const SummaryPass fixed = pass();
    EXPECT_TRUE(summary.totalsValid);
    EXPECT_TRUE(fixed.message.empty());
    EXPECT_TRUE(summary.lastPassError.empty());
    EXPECT_EQ(summary.lbl_prozent_prozent, "100% ");
    EXPECT_EQ(summary.lbl_prot_prozent, "30% ");
}

TEST_F(MixSummaryTest, HintSlotsFollowTheThresholds) {
    // With a share of 100 the cells are the percentages themselves. H2O 25, protein 45 and
    // carbohydrates 60 exceed their limits of 20, 40 and 50, while fat at 5 stays under its own,
    // so slot 3 is empty.
    row(1, "100", "1,00", "45", "5", "60", "25");
    settings.store(SettingKey::Tips, "-1");
    SummaryPass p = pass();
    EXPECT_TRUE(p.hintsEvaluated);
    // 5 is the position of the panel when it is in view, -40 when it is out.
    EXPECT_EQ(p.tipsSlide, 5);
    EXPECT_EQ(summary.TipTexts[1],
              "!!! Hinweis(H2O): Die Löslichkeit sollte 20% nicht überschreiten!");
    EXPECT_EQ(summary.TipTexts[2],
              "!!! Hinweis(Protein): Der Proteinanteil sollte 40% nicht überschreiten!");
    EXPECT_EQ(summary.TipTexts[3], "");
    EXPECT_EQ(summary.TipTexts[4],
              "!!! Hinweis(Khd): Der Kohlenhydratanteil sollte 50% nicht überschreiten!");
    EXPECT_EQ(summary.TipTexts[0], "");

    // Raised thresholds empty the slots again and the panel goes out.
    for (SettingKey key : {SettingKey::H2o, SettingKey::Protein, SettingKey::Khd})
        settings.store(key, "99");
    // Fat needed no raised limit, being under it already. The texts of the previous pass have to
    // be emptied here, not just left unused.
    p = pass();
    EXPECT_TRUE(p.hintsEvaluated);
    EXPECT_EQ(p.tipsSlide, -40);
    for (std::size_t slot = 1; slot <= 4; ++slot) EXPECT_EQ(summary.TipTexts[slot], "");

    // A threshold that does not convert: the box stands, no hints.
    settings.store(SettingKey::Fett, "x");
    // The bad threshold is reported through the message although the totals are valid, so a
    // message alone does not mean a faulty box.
    p = pass();
    EXPECT_TRUE(summary.totalsValid);
    EXPECT_FALSE(p.hintsEvaluated);
    EXPECT_EQ(p.tipsSlide, -40);
    EXPECT_FALSE(p.message.empty());
}

TEST_F(MixSummaryTest, HintsAndTheFaultyBoxInEnglish) {
    // Fat is 35 this time, above its limit of 10, so all four hints appear.
    row(1, "100", "1,00", "45", "35", "60", "25");
    settings.store(SettingKey::Tips, "-1");
    // Set before the pass, because the texts are put together while it runs. Only the language
    // changes: the locale passed to update stays German and "1,00" still converts.
    const test::EnglishTexts english;
    pass();
    EXPECT_EQ(summary.TipTexts[1], "!!! Hint(H2O): the solubility should not exceed 20%!");
    EXPECT_EQ(summary.TipTexts[2], "!!! Hint(Protein): the protein content should not exceed 40%!");
    EXPECT_EQ(summary.TipTexts[3], "!!! Hint(Fat): the fat content should not exceed 10%!");
    EXPECT_EQ(summary.TipTexts[4],
              "!!! Hint(Carbs): the carbohydrate content should not exceed 50%!");
    row(1, "1x", "1,00", "45");
    pass();
    for (const std::string& label : labels()) EXPECT_EQ(label, "Error ");
}

}  // namespace
}  // namespace tz
