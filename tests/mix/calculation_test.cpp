/*
 * Runs the recipe calculation on small grids built in memory and compares the finished report:
 * gauges, price and quantity lines, egg count, ingredient rows and error texts. A test fills a
 * Calc with rows, fields and settings, then calls run, which computes the totals first and hands
 * them with lazily read settings to buildCalculationReport. A Calc can be changed and run again,
 * and its log of read settings grows across those runs. The expected texts are German with decimal
 * commas, except where a test switches the texts to English.
 */
#include "mix/calculation.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "platform/errors.h"
#include "tests/support/language.h"
#include "tests/support/recipe_builder.h"

namespace tz {
namespace {

// Grid, main window fields and settings of one calculation; the totals are
// recomputed from the grid as the drawing pass does.
struct Calc {
    // Row 0 is no ingredient and the last row is the empty input row, so the first ingredient
    // added lands in row 1.
    RecipeGrid grid;
    std::string quantity = "1", eggs = "0", factor = "1,4";
    bool roll = false;
    std::map<std::pair<std::string, std::string>, std::string> ini;
    // Key names in the order the calculation asked for them. Runs append and never clear, so a
    // check that a key was not read has to come before a run that reads it.
    std::vector<std::string> reads;
    std::vector<std::string> remarks;

    // Into the empty last row, as the picker and the user fill it.
    void add(const test::RecipeLine& in) {
        // The rule has to run after the row is filled: it supplies the new empty last row that the
        // next add writes into. Without it a second add would overwrite the first.
        test::putLine(grid, grid.rowCount() - 1, in);
        grid.applyTrailingRowRule();
    }

    CalculationReport run() {
        const Locale locale = Locale::german();
        CalculationInputs in;
        in.grid = &grid;
        // The roll service price goes straight into the totals and not through read below, so it
        // does not show up in reads. A missing price counts as "0".
        const auto price = ini.find({"options", "rollservice"});
        in.totals = computeMixTotals(grid, roll, price == ini.end() ? "0" : price->second, locale);
        in.name = "Herbstmix";
        in.datum = "15.12.2026";
        in.kilo = quantity;
        in.eier = eggs;
        in.roll = roll;
        in.factor = factor;
        in.remarks = remarks;
        // Returns a closure that looks the setting up when the calculation calls it, not when the
        // inputs are built. A bad value therefore raises an error just when it is needed. The
        // strings are captured by copy because the parameters are gone by the time of the call.
        auto read = [this](std::string s, std::string k, std::string d) {
            return [this, s, k, d] {
                reads.push_back(k);
                const auto it = ini.find({s, k});
                return it == ini.end() ? d : it->second;
            };
        };
        // The members are filled by position: version, egg switch, then protein, fat and
        // carbohydrates of an egg. A swapped pair would still compile, as the closures are all
        // alike.
        const CalculationSettings settings{
            read("version", "ver", ""), read("options", "eicalc", "0"),
            read("options", "eiprotein", "0"), read("options", "eifett", "0"),
            read("options", "eikhd", "0")};
        return buildCalculationReport(in, settings, locale);
    }
};

// Returns the text of the expected exception type. Any other type leaves the function and fails
// the test, and a run without an error gives "no error", which matches none of the expected
// messages.
template <class E>
std::string errorOf(Calc& c) {
    try {
        c.run();
    } catch (const E& e) {
        return e.what();
    }
    return "no error";
}

TEST(Calculation, NutrientGaugesSumTheRowsRoundedEachOnTheirOwn) {
    Calc c;
    c.add({.share = "30", .cost = "0", .protein = "80"});
    c.add({.share = "12,5", .cost = "0", .protein = "45"});
    EXPECT_EQ(c.run().protein, 30);  // 24 + Round(5,625)

    Calc tie;
    // A share of 50 halves each value, so all four gauges are ties: 1,5 rounds up to 2 and 4,5
    // down to 4, in both cases to the even neighbour.
    tie.add({.share = "50", .cost = "0", .protein = "5", .fat = "7", .carbs = "3", .h2o = "9"});
    const CalculationReport r = tie.run();
    EXPECT_EQ(r.protein, 2);  // Round(2,5) goes to the even neighbour
    EXPECT_EQ(r.fat, 4);      // Round(3,5)
    EXPECT_EQ(r.carbohydrates, 2);
    EXPECT_EQ(r.solubility, 4);
    EXPECT_EQ(r.nutrientHeading, "Nährwerte:");
}

TEST(Calculation, SolubilityAboveHundredIsPassedOnUnclamped) {
    Calc c;
    c.add({.share = "100", .cost = "0", .h2o = "130"});
    EXPECT_EQ(c.run().solubility, 130);
}

TEST(Calculation, PriceLineWithAndWithoutRollService) {
    Calc c;
    c.ini[{"options", "rollservice"}] = "2,90";
    c.add({.share = "40", .cost = "1,20"});
    c.add({.share = "60", .cost = "2,25"});
    c.add({.share = "", .cost = "9,99"});  // no share: adds nothing
    c.roll = true;
    // Cost is what the row adds to the price, not a price still to be weighted by share: 1,20 +
    // 2,25 = 3,45, plus 2,90 for the roll service gives 6,35. The quantity is 1, so the total is
    // the same.
    EXPECT_EQ(c.run().priceLine, "Mixpreis\t\t: 6,35- €  inkl. Rollservice => in Summe 6,35- €");
    c.roll = false;
    // The stored 2,90 no longer counts once the roll service is off, and the missing phrase leaves
    // three blanks before the arrow.
    EXPECT_EQ(c.run().priceLine, "Mixpreis\t\t: 3,45- €   => in Summe 3,45- €");
    c.ini.clear();
    c.roll = true;  // roll service without a stored price adds nothing
    EXPECT_EQ(c.run().priceLine, "Mixpreis\t\t: 3,45- €  inkl. Rollservice => in Summe 3,45- €");
}

TEST(Calculation, TotalForTheQuantityIsRoundedToCents) {
    Calc c;
    c.add({.share = "100", .cost = "3,333"});
    c.quantity = "3";
    // 3 x 3,333 = 9,999 becomes 10, written without decimals, and 2,5 x 3,333 = 8,3325 becomes
    // 8,33. The mix price itself keeps its third decimal.
    EXPECT_EQ(c.run().priceLine, "Mixpreis\t\t: 3,333- €   => in Summe 10- €");
    c.quantity = "2,5";
    EXPECT_EQ(c.run().priceLine, "Mixpreis\t\t: 3,333- €   => in Summe 8,33- €");
}

TEST(Calculation, BoiliePriceAndQuantityFollowTheFactor) {
    Calc c;
    c.add({.share = "100", .cost = "5"});
    c.factor = "1,4";
    c.quantity = "10";
    const CalculationReport r = c.run();
    // A kilogram of mix yields factor kilograms of boilies, so the price is divided, 5 / 1,4 =
    // 3,571..., and the quantity multiplied, 10 x 1,4 = 14.
    EXPECT_EQ(r.boiliePriceLine, "Boiliepreis je kg\t: ca. 3,57- €");
    EXPECT_EQ(r.quantityLine, "Menge\t\t: 10 kg Mix => ca. 14 kg Boilies");
    EXPECT_EQ(r.quantityLabel, "10 kg");

    // The blanks do not disturb the conversion, 2,5 x 1,4 = 3,5, but the line quotes the field
    // with them, hence the doubled blanks.
    c.quantity = " 2,50 ";  // shown as typed
    EXPECT_EQ(c.run().quantityLine, "Menge\t\t:  2,50  kg Mix => ca. 3,5 kg Boilies");
}

TEST(Calculation, EggCountIsRoundedHalfToEven) {
    // Eggs are per kilogram: 2,5 x 3 = 7,5 goes up to 8 and 2,5 x 1 = 2,5 down to 2.
    for (const auto& [eggs, count] :
         std::vector<std::pair<std::string, std::string>>{{"3", "8"}, {"1", "2"}, {"0", "0"}}) {
        Calc c;
        c.quantity = "2,5";
        c.eggs = eggs;
        EXPECT_EQ(c.run().eggCount, count) << eggs;
    }
}

TEST(Calculation, EggsAddToTheGaugesOnlyWhenSwitchedOn) {
    Calc c;
    c.add({.share = "100", .cost = "1", .protein = "20", .fat = "5", .carbs = "40", .h2o = "10"});
    c.eggs = "4";
    c.ini[{"options", "eiprotein"}] = "6,5";
    c.ini[{"options", "eifett"}] = "5";
    c.ini[{"options", "eikhd"}] = "1,2";

    c.ini[{"options", "eicalc"}] = "0";
    CalculationReport off = c.run();
    EXPECT_EQ(off.nutrientHeading, "Nährwerte:");
    EXPECT_EQ(off.protein, 20);
    // With the switch off the egg values are not even looked up, so a bad one could not stop the
    // calculation.
    EXPECT_EQ(std::count(c.reads.begin(), c.reads.end(), "eiprotein"), 0);

    c.ini[{"options", "eicalc"}] = "-1";
    CalculationReport on = c.run();
    EXPECT_EQ(on.nutrientHeading, "Nährwerte (inkl. Ei):");
    // Four eggs per kilogram at 6,5 g are 26 g in 1000 g, or 2,6 %. That is rounded by itself to 3
    // and added to the 20 of the rows.
    EXPECT_EQ(on.protein, 23);        // + Round(2,6)
    EXPECT_EQ(on.fat, 7);             // + Round(2)
    EXPECT_EQ(on.carbohydrates, 40);  // + Round(0,48)
    EXPECT_EQ(on.solubility, 10);     // eggs add nothing here

    c.ini[{"options", "eicalc"}] = "True";
    EXPECT_EQ(c.run().protein, 23);
}

TEST(Calculation, IngredientRowsLeaveOutTheInputRow) {
    Calc c;
    c.add({.share = "12,5", .cost = "0", .description = "Fischmehl", .supplier = "Nord"});
    c.add({.share = "", .cost = "", .protein = "", .description = "Leer", .supplier = "Süd"});
    c.quantity = "1";
    const CalculationReport r = c.run();
    // Row 0, two ingredients and the empty input row. The second ingredient has no share but holds
    // text, so it is listed with 0 gr; 12,5 % of 1 kg makes the 125 gr.
    ASSERT_EQ(c.grid.rowCount(), 4);
    EXPECT_EQ(r.rows, (std::vector<CalculationRow>{{"1", "125 gr", "Fischmehl", "Nord"},
                                                   {"2", "0 gr", "Leer", "Süd"}}));

    Calc empty;
    EXPECT_TRUE(empty.run().rows.empty());
}

TEST(Calculation, TitleHeadLinesAndRemarks) {
    Calc c;
    c.ini[{"version", "ver"}] = "2.1";
    c.remarks = {"erste Zeile", "", "dritte"};
    const CalculationReport r = c.run();
    EXPECT_EQ(r.title, "Tandorix-Zorezorire v2.1");
    EXPECT_EQ(r.mixNameLine, "Mixname\t: Herbstmix");
    EXPECT_EQ(r.dateLine, "Erstellt am\t: 15.12.2026");
    EXPECT_EQ(r.remarks, c.remarks);

    c.ini.clear();
    // Without a stored version the default is empty and the title ends after the "v".
    EXPECT_EQ(c.run().title, "Tandorix-Zorezorire v");
}

TEST(Calculation, ConversionErrorsNameTheFirstOffendingText) {
    struct Case {
        const char* name;
        void (*setup)(Calc&);
        const char* message;
    };
    // Where a case holds two bad texts, the expected message shows which is converted first.
    // Changing the order of the conversions changes what the user is told.
    const Case cases[] = {
        {"dotted quantity", [](Calc& c) { c.quantity = "1.5"; },
         "'1.5' ist kein gültiger Gleitkommawert"},
        {"quantity before factor",
         [](Calc& c) {
             c.quantity = "x";
             c.factor = "y";
         },
         "'x' ist kein gültiger Gleitkommawert"},
        {"empty factor", [](Calc& c) { c.factor = ""; }, "'' ist kein gültiger Gleitkommawert"},
        {"eggs", [](Calc& c) { c.eggs = "zwei"; }, "'zwei' ist kein gültiger Gleitkommawert"},
        {"egg setting",
         [](Calc& c) {
             // The switch must be on, or the dotted egg value would never be read.
             c.ini[{"options", "eicalc"}] = "-1";
             c.eggs = "2";
             c.ini[{"options", "eiprotein"}] = "6.5";
         },
         "'6.5' ist kein gültiger Gleitkommawert"},
        {"share before eggs",
         [](Calc& c) {
             c.add({.share = "1", .cost = "0"});
             // The share ends in the letter O, not a zero. It is reported before the eggs because
             // the totals are computed before the report is built.
             c.grid.setCell(ColShare, 1, "1O");
             c.eggs = "zwei";
         },
         "'1O' ist kein gültiger Gleitkommawert"},
    };
    for (const Case& k : cases) {
        Calc c;
        k.setup(c);
        EXPECT_EQ(errorOf<ConversionError>(c), k.message) << k.name;
    }

    Calc word;
    word.ini[{"options", "eicalc"}] = "ja";
    EXPECT_EQ(errorOf<ConversionError>(word), "'ja' ist kein gültiger boolescher Wert");
}

TEST(Calculation, FactorZeroIsAMathError) {
    Calc c;
    c.add({.share = "100", .cost = "5"});
    c.factor = "0";
    EXPECT_EQ(errorOf<MathError>(c), "Gleitkommadivision durch Null");

    // Without rows the price is 0, so this is 0 / 0, which has a message of its own, unlike 5 / 0
    // above.
    Calc free;
    free.factor = "0,0";
    EXPECT_EQ(errorOf<MathError>(free), "Ungültige Gleitkommaoperation");
}

TEST(Calculation, ReportLinesInEnglish) {
    Calc c;
    c.ini[{"options", "rollservice"}] = "2,90";
    c.ini[{"options", "eicalc"}] = "-1";
    c.add({.share = "100", .cost = "1,20"});
    c.quantity = "2";
    c.eggs = "4";
    c.roll = true;
    // The texts are English while this object lives. Numbers still follow the German locale passed
    // by run: 1,20 + 2,90 = 4,1, twice that is 8,2, and 4,1 / 1,4 rounds to 2,93.
    const test::EnglishTexts english;
    CalculationReport r = c.run();
    EXPECT_EQ(r.priceLine, "Mix price\t\t: 4,1- €  incl. rolling service => total 8,2- €");
    EXPECT_EQ(r.boiliePriceLine, "Boilie price per kg\t: approx. 2,93- €");
    EXPECT_EQ(r.quantityLine, "Quantity\t\t: 2 kg mix => approx. 2,8 kg boilies");
    EXPECT_EQ(r.nutrientHeading, "Nutritional values (incl. eggs):");
    EXPECT_EQ(r.mixNameLine, "Mix name\t: Herbstmix");
    EXPECT_EQ(r.dateLine, "Created on\t: 15.12.2026");
    c.roll = false;
    c.ini.erase({"options", "eicalc"});
    r = c.run();
    EXPECT_EQ(r.priceLine, "Mix price\t\t: 1,2- €   => total 2,4- €");
    EXPECT_EQ(r.nutrientHeading, "Nutritional values:");
}

}  // namespace
}  // namespace tz
