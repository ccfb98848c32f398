/*
 * These tests check which recipe cells get a warning and with what text. Each test turns short row
 * descriptions into a grid, passes it to computeRecipeWarnings together with the usable shares
 * from a small database, and looks up the result by column and row. Three things are covered: a
 * share above the limit for its ingredient and supplier, a missing price or missing nutrients
 * beside a share, and shares that add up to more than 100 %. Cells without a warning return an
 * empty text and do not count towards the size.
 */
#include "mix/recipe_warnings.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/numbers.h"
#include "tests/support/language.h"

namespace tz {
namespace {

struct WarnRow {
    // The default price and protein are filled in so that a row given by its share alone triggers
    // no warning about missing values. A test that wants one passes "" explicitly.
    WarnRow(std::string s, std::string d = "", std::string l = "", std::string p = "1",
            std::string n = "10")
        : share(std::move(s)),
          description(std::move(d)),
          supplier(std::move(l)),
          price(std::move(p)),
          protein(std::move(n)) {}
    std::string share, description, supplier, price, protein;
};

RecipeGrid warnRecipe(const std::vector<WarnRow>& rows) {
    RecipeGrid g;
    g.writeHeader();
    // Room for the header and the empty trailing row, which has no share and so must not cause
    // warnings.
    g.setRowCount(static_cast<int>(rows.size()) + 2);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int r = static_cast<int>(i) + 1;
        g.setCell(ColShare, r, rows[i].share);
        g.setCell(ColDescription, r, rows[i].description);
        g.setCell(ColSupplier, r, rows[i].supplier);
        g.setCell(ColPrice, r, rows[i].price);
        g.setCell(ColProtein, r, rows[i].protein);
    }
    g.renumberRows();
    return g;
}

// Fischmehl appears with two suppliers and different limits, so a lookup by description alone
// would give wrong answers. Kleber has an entry but no limit, which must be treated like no entry
// at all.
UsableShares database() {
    IngredientTable table;
    const auto add = [&](const char* description, const char* supplier, const char* usable) {
        IngredientRecord rec;
        rec[IngredientRecord::Beschreibung] = description;
        rec[IngredientRecord::Lieferant] = supplier;
        rec[IngredientRecord::Einsetzbar] = usable;
        table.append(rec);
    };
    add("Fischmehl", "Nord", "30");
    add("Fischmehl", "Süd", "50");
    add("Fischmehl", "Nord", "90");  // a later twin does not count
    add("Kleber", "Nord", "");
    add("Salz", "Nord", "2,5");
    UsableShares usable;
    usable.build(table);
    return usable;
}

const std::string kAbove30 =
    "Der Anteil liegt über dem einsetzbaren Anteil von 30 % laut Datenbank.";

TEST(RecipeWarnings, AShareAboveTheUsableShareOfTheSameIngredientAndSupplier) {
    const UsableShares usable = database();
    const Locale de = Locale::german();
    struct Case {
        WarnRow row;
        std::string expected;
    };
    // The comparison is strict: 30,1 exceeds 30 and is reported, 30 is not. The limit in the text
    // is written in the locale's form, hence "2,5".
    for (const Case& c :
         {Case{{"30,1", "Fischmehl", "Nord"}, kAbove30},
          Case{{"30", "Fischmehl", "Nord"}, ""},  // at the limit is allowed
          Case{{"40", "Fischmehl", "Süd"}, ""},
          Case{{"40", "Fischmehl", "West"}, ""},  // not in the database
          Case{{"40", "Kleber", "Nord"}, ""},     // no usable share given
          Case{{"x", "Fischmehl", "Nord"}, ""},   // the drawing pass reports it
          Case{{"3", "Salz", "Nord"},
               "Der Anteil liegt über dem einsetzbaren Anteil von 2,5 % laut Datenbank."}}) {
        const RecipeWarnings w = computeRecipeWarnings(warnRecipe({c.row}), usable, de);
        EXPECT_EQ(w.at(ColShare, 1), c.expected) << c.row.share << " " << c.row.supplier;
        // One row with a share of at most 40 cannot exceed 100 % in total, so the share cell is
        // the only one that may carry a warning.
        EXPECT_EQ(w.size(), c.expected.empty() ? 0u : 1u);
    }
}

TEST(RecipeWarnings, RowsWithAShareButNoPriceOrNoNutrients) {
    // The last two values are price and protein: the first row lacks the price, the second the
    // nutrients, the third the share as well. The empty UsableShares rules out warnings about
    // limits.
    const RecipeWarnings w = computeRecipeWarnings(
        warnRecipe({{"10", "A", "", "", "5"}, {"10", "B", "", "2", ""}, {"", "C", "", "", ""}}),
        UsableShares{}, Locale::german());
    EXPECT_EQ(w.at(ColPrice, 1),
              "Kein Preis: Die Zeile hat einen Anteil, aber keinen Preis je kg.");
    EXPECT_EQ(w.at(ColProtein, 1), "");
    EXPECT_EQ(w.at(ColPrice, 2), "");
    EXPECT_EQ(w.at(ColProtein, 2),
              "Keine Nährwerte: Die Zeile hat einen Anteil, aber keine Nährwerte.");
    // Without a share nothing is missing yet.
    EXPECT_EQ(w.size(), 2u);
}

TEST(RecipeWarnings, SharesAbove100MarkEveryShare) {
    const Locale de = Locale::german();
    // The shares add up to exactly 100, and reaching the limit is not yet too much.
    EXPECT_TRUE(computeRecipeWarnings(warnRecipe({{"33,3"}, {"33,3"}, {"33,4"}}), {}, de).empty());
    const RecipeWarnings w = computeRecipeWarnings(
        warnRecipe({{"60", "Fischmehl", "Nord"}, {""}, {"50,5"}}), database(), de);
    const std::string sum = "Die Anteile ergeben zusammen 110,5 % und damit mehr als 100 %.";
    // The first row breaks two rules, 60 against its limit of 30 and 60 + 50,5 = 110,5 in total.
    // Both texts share the cell, the limit first, separated by a line break.
    EXPECT_EQ(w.at(ColShare, 1), kAbove30 + "\n" + sum);
    EXPECT_EQ(w.at(ColShare, 2), "");
    EXPECT_EQ(w.at(ColShare, 3), sum);
}

// The drawing pass hands over the sum of its totals; the warnings must be the
// same as with the shares parsed here.
TEST(RecipeWarnings, TheSumOfTheTotalsGivesTheSameWarnings) {
    const Locale de = Locale::german();
    const UsableShares usable = database();
    // The sums are 110,5, 100, 73,1 and 100,5, so both sides of the limit are covered. The last
    // two recipes add a missing price and missing nutrients.
    const std::vector<std::vector<WarnRow>> recipes{
        {{"60", "Fischmehl", "Nord"}, {""}, {"50,5"}},
        {{"33,3"}, {"33,3"}, {"33,4"}},
        {{"30,1", "Fischmehl", "Nord"}, {"3", "Salz", "Nord"}, {"40", "Fischmehl", "Süd", ""}},
        {{"99", "Fischmehl", "Süd"}, {"1,5", "A", "", "2", ""}},
    };
    for (const std::vector<WarnRow>& rows : recipes) {
        const RecipeGrid grid = warnRecipe(rows);
        // Added in row order and without the empty shares, so that an optional sum is on offer
        // that matches the recipe; the call without it has to find the sum itself.
        double sum = 0;
        for (const WarnRow& row : rows)
            if (!row.share.empty()) sum += parseFloat(row.share, de);
        const RecipeWarnings parsed = computeRecipeWarnings(grid, usable, de);
        EXPECT_EQ(computeRecipeWarnings(grid, usable, de, sum), parsed) << rows[0].share;
    }
}

TEST(RecipeWarnings, InEnglish) {
    // Only the wording changes with the language; the sum keeps its decimal comma because the
    // German locale is still passed.
    const test::EnglishTexts english;
    const RecipeWarnings w = computeRecipeWarnings(
        warnRecipe({{"60", "Fischmehl", "Nord", "", ""}, {"50,5"}}), database(), Locale::german());
    // The first row carries every kind of warning at once, spread over three cells, with two lines
    // in the share cell.
    EXPECT_EQ(w.at(ColShare, 1),
              "The share is above the usable share of 30 % given in the database.\n"
              "The shares add up to 110,5 %, more than 100 %.");
    EXPECT_EQ(w.at(ColPrice, 1), "No price: the row has a share but no price per kg.");
    EXPECT_EQ(w.at(ColProtein, 1),
              "No nutritional values: the row has a share but no nutritional values.");
}

}  // namespace
}  // namespace tz
