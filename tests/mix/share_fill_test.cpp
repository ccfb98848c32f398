/*
 * These tests cover two ways to bring a recipe to 100 %: giving one row whatever the others leave
 * over, and scaling all shares in proportion. Shares go in and come out as text with a decimal
 * comma. Scaling works to a tenth of a percent and has to hit 100 exactly, so rounding leftovers
 * are handed out to single rows. Input that allows no sensible result is refused with an AppError
 * whose text follows the interface language.
 */
#include "mix/share_fill.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/errors.h"
#include "tests/support/language.h"

namespace tz {
namespace {

using ::testing::HasSubstr;
using ::testing::ThrowsMessage;
using Shares = std::vector<std::pair<int, std::string>>;

// One ingredient per share ("" = ingredient without share), then the empty input row.
RecipeGrid sharesRecipe(const std::vector<std::string>& shares) {
    RecipeGrid g;
    g.writeHeader();
    g.setRowCount(static_cast<int>(shares.size()) + 2);
    for (std::size_t i = 0; i < shares.size(); ++i) {
        const int r = static_cast<int>(i) + 1;
        g.setCell(ColShare, r, shares[i]);
        // Every row but the last gets a description, so the last one is the empty input row that
        // holds no ingredient.
        g.setCell(ColDescription, r, "Zutat " + std::to_string(r));
    }
    g.renumberRows();
    return g;
}

TEST(ShareFill, CurrentRowTakesTheRestTo100) {
    struct Case {
        std::vector<std::string> shares;
        int row;
        std::string expected;
    };
    // The row's own share is left out of the sum: with three times 33,3, row 2 gets 100 - 66,6 =
    // 33,4. A rest of exactly 0 is accepted, and 12,25 leaves 87,75, so this function does not
    // round to tenths.
    for (const Case& c :
         {Case{{"33,3", "33,3", ""}, 3, "33,4"}, Case{{"33,3", "33,3", "33,3"}, 2, "33,4"},
          Case{{"20", "20", "20"}, 1, "60"}, Case{{"12,25", "50"}, 2, "87,75"},
          Case{{"60", "40", "5"}, 3, "0"}, Case{{""}, 1, "100"}}) {
        EXPECT_EQ(fillShareTo100(sharesRecipe(c.shares), c.row, Locale::german()), c.expected)
            << c.row;
    }
}

TEST(ShareFill, RefusesANegativeShareAndARowWithoutIngredient) {
    const Locale de = Locale::german();
    EXPECT_THAT(
        [&] {
            // The other rows already hold 110, which would leave -10 for row 3.
            fillShareTo100(sharesRecipe({"70", "40", "1"}), 3, de);
        },
        ThrowsMessage<AppError>(std::string(kFillNegative)));
    // The empty input row, the header and rows beyond the grid hold no ingredient.
    for (int row : {3, 0, 9})
        EXPECT_THAT(
            [&] {
                // Two ingredients fill rows 1 and 2 of a four-row grid, so each of the tried rows
                // lies just outside them or far beyond.
                fillShareTo100(sharesRecipe({"10", "20"}), row, de);
            },
            ThrowsMessage<AppError>(std::string(kFillNoIngredient)))
            << row;
    // A share that is no number is reported with the platform's text.
    EXPECT_THAT(
        [&] {
            // The faulty text is in row 1 while row 2 is to be filled: the other shares must
            // convert before a rest can be worked out.
            fillShareTo100(sharesRecipe({"x", ""}), 2, de);
        },
        ThrowsMessage<AppError>(HasSubstr("'x' ist kein gültiger Gleitkommawert")));
}

TEST(ShareFill, ScalingSumsToExactly100WithTheLastTenthsOnTheLargestRemainders) {
    struct Case {
        std::vector<std::string> shares;
        Shares expected;
    };
    for (const Case& c : {
             // Each row is 333,33 tenths; cut to 333 they make 999, and the missing tenth goes to
             // the uppermost row because all remainders are equal.
             Case{{"33,3", "33,3", "33,3"}, {{1, "33,4"}, {2, "33,3"}, {3, "33,3"}}},
             Case{{"20", "20", "20"}, {{1, "33,4"}, {2, "33,3"}, {3, "33,3"}}},
             Case{{"50", "", "25"}, {{1, "66,7"}, {3, "33,3"}}},
             // 10 : 20 : 30 : 40 is already 100.
             Case{{"1", "2", "3", "4"}, {{1, "10"}, {2, "20"}, {3, "30"}, {4, "40"}}},
             // Remainders ,86 ,57 ,57: the first two rows get a tenth each (the upper one on the
             // tie).
             Case{{"1", "3", "3"}, {{1, "14,3"}, {2, "42,9"}, {3, "42,8"}}},
             Case{{"0", "7"}, {{1, "0"}, {2, "100"}}},
         }) {
        // The result pairs a row number with its new text. Rows without a share are left out, so
        // the numbers can have gaps, while a share of 0 is kept.
        const Shares got = scaleSharesTo100(sharesRecipe(c.shares), Locale::german());
        EXPECT_EQ(got, c.expected) << c.shares.size();
    }
}

TEST(ShareFill, ScalingRefusesAnEmptyRecipeZeroAndNegativeShares) {
    const Locale de = Locale::german();
    // No ingredients, no shares and only zeros all add up to 0, and no factor turns that into 100.
    for (const std::vector<std::string>& shares :
         {std::vector<std::string>{}, std::vector<std::string>{"", ""},
          std::vector<std::string>{"0", "0"}})
        EXPECT_THAT([&] { scaleSharesTo100(sharesRecipe(shares), de); },
                    ThrowsMessage<AppError>(std::string(kScaleNothing)));
    EXPECT_THAT(
        [&] {
            // The sum of 40 would be usable, so the refusal must come from the single negative
            // share.
            scaleSharesTo100(sharesRecipe({"50", "-10"}), de);
        },
        ThrowsMessage<AppError>(std::string(kScaleNegative)));
}

TEST(ShareFill, ManyRowsStillSumToExactly1000Tenths) {
    std::vector<std::string> shares;
    // Shares from 1,7 to 37,7 leave many different remainders; rounding each row on its own could
    // easily miss the total.
    for (int i = 1; i <= 37; ++i) shares.push_back(std::to_string(i) + ",7");
    long tenths = 0;
    for (const auto& [row, text] : scaleSharesTo100(sharesRecipe(shares), Locale::german())) {
        const auto comma = text.find(',');
        // Counting in whole tenths avoids floating-point error: "14,3" becomes 140 + 3, and "10"
        // without a comma becomes 100.
        tenths += std::stol(text.substr(0, comma)) * 10 +
                  (comma == std::string::npos ? 0 : text[comma + 1] - '0');
        // At most a comma and one digit may follow. A second digit would be ignored by the sum
        // above and go unnoticed.
        EXPECT_LE(text.size() - (comma == std::string::npos ? text.size() : comma), 2u) << text;
    }
    EXPECT_EQ(tenths, 1000);
}

TEST(ShareFill, RefusalsInEnglish) {
    const Locale de = Locale::german();
    // Must be in place before the calls, since the refusal text depends on the language in force.
    // The literals below therefore replace the constants used in the German tests.
    const test::EnglishTexts english;
    EXPECT_THAT(
        [&] {
            fillShareTo100(sharesRecipe({"70", "40", "1"}), 3, de);
        },
        ThrowsMessage<AppError>(std::string(
            "The other shares already add up to more than 100 %; the current row's share "
            "would be negative.")));
    EXPECT_THAT(
        [&] {
            scaleSharesTo100(sharesRecipe({"", ""}), de);
        },
        ThrowsMessage<AppError>(std::string("There are no shares that can be scaled to 100 %.")));
    EXPECT_THAT(
        [&] {
            fillShareTo100(sharesRecipe({"x", ""}), 2, de);
        },
        ThrowsMessage<AppError>(std::string("'x' is not a valid number")));
}

}  // namespace
}  // namespace tz
