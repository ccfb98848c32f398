// Values that are ties in decimal but lie just below them in binary must round
// as the decimal tie does, in every place the calculation rounds.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "mix/calculation.h"
#include "mix/mix_totals.h"
#include "platform/numbers.h"
#include "tests/support/locale_de.h"
#include "tests/support/recipe_builder.h"

namespace tz {
namespace {

using test::kGerman;

// One calculation written as a literal. The empty braces give each member a default, so a case can
// name just the fields it needs. run is const and builds the grid anew each time, so a Mix can be
// run repeatedly.
struct Mix {
    std::vector<test::RecipeLine> rows{};
    std::string quantity = "1", eggs = "0", factor = "1,4";
    bool roll = false;
    std::map<std::string, std::string> options{};  // section "options"

    RecipeGrid grid() const { return test::recipeOf(rows); }

    std::string option(const std::string& key, const std::string& def) const {
        const auto it = options.find(key);
        return it == options.end() ? def : it->second;
    }

    CalculationReport run() const {
        const RecipeGrid g = grid();
        // The name, date and remarks stay empty, since no test here looks at those lines.
        CalculationInputs in;
        in.grid = &g;
        in.totals = computeMixTotals(g, roll, option("rollservice", "0"), kGerman);
        in.kilo = quantity;
        in.eier = eggs;
        in.roll = roll;
        in.factor = factor;
        // Captures this, so the closures are valid just while the Mix lives; run uses them before
        // it returns. An option not given reads as "0", which leaves the eggs out of the gauges.
        auto read = [this](const char* key) { return [this, key] { return option(key, "0"); }; };
        const CalculationSettings settings{[] { return std::string(); }, read("eicalc"),
                                           read("eiprotein"), read("eifett"), read("eikhd")};
        return buildCalculationReport(in, settings, kGerman);
    }
};

TEST(DecimalTies, ComputedTiesRoundAsTheDecimalTie) {
    struct Case {
        const char* name;
        Mix mix;
        std::string CalculationReport::*line;  // nullptr: the first ingredient's amount
        std::string expected;
    };
    // In each case the even neighbour of the tie is the upper one: 500, 9,02, 0,08, 0,60 and 62. A
    // result taken as lying below its tie would show as 499, 9,01, 0,07, 0,59 or 61.
    const std::vector<Case> cases{
        {"1,5 kg x 33,3 % is 499,5 g", {.rows = {{"33,3"}}, .quantity = "1,5"}, nullptr, "500 gr"},
        {"quantity 3 x (0,10 + roll service 2,905) is 9,015",
         {.rows = {{"100", "0,10"}},
          .quantity = "3",
          .roll = true,
          .options = {{"rollservice", "2,905"}}},
         &CalculationReport::priceLine,
         "Mixpreis\t\t: 3,005- €  inkl. Rollservice => in Summe 9,02- €"},
        {"0,06 / factor 0,8 is 0,075",
         {.rows = {{"100", "0,06"}}, .factor = "0,8"},
         &CalculationReport::boiliePriceLine,
         "Boiliepreis je kg\t: ca. 0,08- €"},
        {"quantity 0,35 x factor 1,7 is 0,595",
         {.rows = {{"100", "1"}}, .quantity = "0,35", .factor = "1,7"},
         &CalculationReport::quantityLine,
         "Menge\t\t: 0,35 kg Mix => ca. 0,6 kg Boilies"},
        {"quantity 7,5 x 8,2 eggs is 61,5",
         {.quantity = "7,5", .eggs = "8,2"},
         &CalculationReport::eggCount,
         "62"},
    };
    for (const Case& c : cases) {
        const CalculationReport r = c.mix.run();
        // The egg case has no rows, so it must name a line; at(0) would throw on its empty list.
        const std::string actual = c.line ? r.*c.line : r.rows.at(0).amount;
        EXPECT_EQ(actual, c.expected) << c.name;
    }
}

TEST(DecimalTies, NutrientContributionsAndEggsRoundTheDecimalTie) {
    // 93,75 x 65,6 / 100 = 61,5 and 25 eggs x 4,6 g x 100 / 1000 = 11,5 lie
    // just below their ties in binary.
    const Mix m{.rows = {{"65,6", "0", "93,75"}}};
    // The tie is 61,5, and 62 is its even neighbour. The totals are called directly, as the
    // rounding of a row happens there and not in the report.
    EXPECT_EQ(computeMixTotals(m.grid(), false, "0", kGerman).proteinPercent, 62);
    // The single row brings no protein, so the gauge shows the egg part alone, 11,5 rounded to the
    // even 12.
    const Mix eggs{
        .rows = {{"100"}}, .eggs = "25", .options = {{"eicalc", "-1"}, {"eiprotein", "4,6"}}};
    EXPECT_EQ(eggs.run().protein, 12);
}

// Grams of an ingredient are quarter kilograms times one-decimal shares: the
// exact amount is a * b / 4 grams for quantity a / 4 kg and share b / 10 %.
std::int64_t exactGrams(std::int64_t a, std::int64_t b) {
    // Whole numbers throughout, so no binary fraction can blur a tie. For 1,5 kg and 33,3 %, a = 6
    // and b = 333: n = 1998, q = 499 and rest = 2, a tie, and as 499 is odd the result is 500.
    const std::int64_t n = a * b;
    const std::int64_t q = n / 4, rest = n % 4;
    if (rest < 2) return q;
    if (rest > 2) return q + 1;
    return q % 2 == 0 ? q : q + 1;  // a tie goes to the even neighbour
}

TEST(DecimalTies, EveryQuarterKiloAndOneDecimalShareMatchesTheExactAmount) {
    Mix m;
    // One row for each share from 0,1 to 100 %, written as a user would type it: b = 333 gives
    // "33,3" and b = 250 gives "25". The shares add up to far more than 100 %, which does not
    // matter, as just the amounts are compared.
    for (int b = 1; b <= 1000; ++b) {
        std::string share = std::to_string(b / 10);
        if (b % 10 != 0) share += "," + std::to_string(b % 10);
        m.rows.push_back({share});
    }
    int wrong = 0;
    for (int a = 1; a <= 40; ++a) {
        const std::string quarter[] = {"", ",25", ",5", ",75"};
        // Quantities from 0,25 to 10 kg; a = 6 gives "1" and ",5".
        m.quantity = std::to_string(a / 4) + quarter[a % 4];
        const CalculationReport r = m.run();
        // Stops the test here if a row is missing, because the loop below indexes the rows without
        // a check.
        ASSERT_EQ(r.rows.size(), 1000u);
        for (int b = 1; b <= 1000; ++b) {
            const std::string expected = std::to_string(exactGrams(a, b)) + " gr";
            // The increment sits behind the comparison, so wrong counts each mismatch while just
            // the first five are printed.
            if (r.rows[static_cast<std::size_t>(b - 1)].amount != expected && ++wrong <= 5) {
                ADD_FAILURE() << m.quantity << " kg x "
                              << m.rows[static_cast<std::size_t>(b - 1)].share
                              << " %: " << r.rows[static_cast<std::size_t>(b - 1)].amount
                              << ", exact " << expected;
            }
        }
    }
    EXPECT_EQ(wrong, 0) << "of 40000 combinations";
}

}  // namespace
}  // namespace tz
