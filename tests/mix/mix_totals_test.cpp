/*
 * Checks computeMixTotals, which turns a recipe grid into the sums of share, price and nutrients.
 * Only rows with a share count, and each nutrient is weighted by that share. The price for roll
 * service is added on request, and text that does not convert ends the calculation with an
 * exception.
 */
#include "mix/mix_totals.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/errors.h"
#include "tests/support/locale_de.h"
#include "tests/support/recipe_builder.h"

namespace tz {
namespace {

using ::testing::StrEq;
using ::testing::ThrowsMessage;

using Row = test::RecipeLine;
constexpr auto gridOf = test::recipeOf;

using test::kGerman;

// In the first case each row gives 5 * 10% = 0,5, which rounds to 0. Rounding the sum instead
// would give 1. In the last, 5,625 becomes 6 before it is added to 24.
TEST(MixTotals, EachRowsNutrientContributionIsRoundedHalfToEvenOnItsOwn) {
    struct Case {
        const char* name;
        std::vector<Row> rows;
        double protein;
    };
    const std::vector<Case> cases{
        {"two halves round down", {{"5", "0", "10"}, {"5", "0", "10"}}, 0},
        {"1,5 rounds up to even", {{"15", "0", "10"}}, 2},
        {"2,5 rounds down to even", {{"50", "0", "5"}}, 2},
        {"24 + 5,625", {{"30", "0", "80"}, {"12,5", "0", "45"}}, 30},
    };
    for (const Case& c : cases) {
        const MixTotals t = computeMixTotals(gridOf(c.rows), false, "0", kGerman);
        EXPECT_EQ(t.proteinPercent, c.protein) << c.name;
    }
}

TEST(MixTotals, ColumnsAndSums) {
    // The sixth value is the bulk density. Taken for the solubility it would give 360 + 60 instead
    // of 8 + 60.
    Row a{"40", "1,25", "50", "10", "30", "900", "20"};
    Row b{"60", "0,50", "0", "5", "70", "100", "100"};
    const MixTotals t = computeMixTotals(gridOf({a, b}), false, "0", kGerman);
    EXPECT_EQ(t.shareSum, 100);
    // Costs are added as they stand, 1,25 + 0,50, without weighting by share.
    EXPECT_DOUBLE_EQ(static_cast<double>(t.pricePerKg), 1.75);
    EXPECT_EQ(t.proteinPercent, 20);
    EXPECT_EQ(t.fatPercent, 4 + 3);  // 3 from 3,0
    EXPECT_EQ(t.carbohydratePercent, 12 + 42);
    // Solubility comes from "h20", not from the bulk density beside it.
    EXPECT_EQ(t.solubilityPercent, 8 + 60);
}

TEST(MixTotals, RowsWithoutShareAddNothingAndRollServiceOnlyWhenChecked) {
    // An empty share is the one cell that may be empty: it skips the row before its cost or
    // protein is converted.
    Row noShare{"", "9,99", "x"};  // even unconvertible cells are skipped
    Row a{"10", "3,45", "0"};
    const RecipeGrid g = gridOf({noShare, a});
    EXPECT_DOUBLE_EQ(static_cast<double>(computeMixTotals(g, false, "2,89", kGerman).pricePerKg),
                     3.45);
    // 3,45 from the one counted row plus 2,89 for the roll service.
    EXPECT_DOUBLE_EQ(static_cast<double>(computeMixTotals(g, true, "2,89", kGerman).pricePerKg),
                     6.34);
    // A bad price is not looked at while the box is unchecked.
    EXPECT_NO_THROW(computeMixTotals(g, false, "abc", kGerman));
}

TEST(MixTotals, EmptyGridIsAllZero) {
    const MixTotals t = computeMixTotals(gridOf({}), false, "0", kGerman);
    EXPECT_EQ(t.shareSum, 0);
    EXPECT_EQ(t.pricePerKg, 0);
    EXPECT_EQ(t.proteinPercent + t.fatPercent + t.carbohydratePercent + t.solubilityPercent, 0);
}

TEST(MixTotals, ConversionErrorsNameTheOffendingText) {
    struct Case {
        Row row;
        std::string roll;
        std::string message;
    };
    // Each case has a single bad text, so the message shows which cell was read. An empty cost
    // fails once the row has a share, and "4.5" fails because the German format wants a comma.
    const std::vector<Case> cases{
        {{"1x", "0", "0"}, "0", "'1x' ist kein gültiger Gleitkommawert"},
        {{"10", "", "0"}, "0", "'' ist kein gültiger Gleitkommawert"},
        {{"10", "0", "4.5"}, "0", "'4.5' ist kein gültiger Gleitkommawert"},
        {{"10", "0", "0", "0", "0", "0", "?"}, "0", "'?' ist kein gültiger Gleitkommawert"},
        {{"10", "0", "0"}, "zwei", "'zwei' ist kein gültiger Gleitkommawert"},
    };
    for (const Case& c : cases) {
        // Roll service is switched on here, as otherwise the "zwei" in the last case would not be
        // looked at.
        EXPECT_THAT([&] { computeMixTotals(gridOf({c.row}), true, c.roll, kGerman); },
                    ThrowsMessage<ConversionError>(StrEq(c.message)))
            << c.message;
    }
}

}  // namespace
}  // namespace tz
