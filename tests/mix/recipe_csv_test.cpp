// The recipe as a spreadsheet file: rows, grams, totals and the mix fields.
#include "mix/recipe_csv.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/csv.h"
#include "platform/errors.h"
#include "tests/support/language.h"

using namespace tz;

namespace {

// Rows count from 1 because row 0 is the header, which stays empty here. The supplier contains a
// semicolon on purpose: that is also the field separator, so the text only survives reading back
// if it was quoted.
RecipeGrid grid(const std::vector<std::array<std::string, 3>>& rows) {
    RecipeGrid g;
    int r = 1;
    for (const auto& [share, description, protein] : rows) {
        g.setCell(ColShare, r, share);
        g.setCell(ColDescription, r, description);
        g.setCell(ColGroup, r, "Mehle");
        g.setCell(ColSupplier, r, "Mühle; Nord");
        g.setCell(ColPrice, r, "2,50");
        g.setCell(ColCost, r, "0,31");
        g.setCell(ColProtein, r, protein);
        ++r;
    }
    // After the loop r is one past the last ingredient, so the count also covers an empty trailing
    // row: two ingredients leave r at 3 and give 4 rows, 0 to 3. That trailing row must not show
    // up in the export.
    g.setRowCount(r + 1);
    return g;
}

TEST(RecipeCsv, OneLinePerIngredientThenTotalsAndMixFields) {
    const RecipeGrid g = grid({{"12,5", "Weizengrieß", "12"}, {"", "ohne Anteil", "80"}});
    MixInputs in;
    in.grid = &g;
    in.totals.shareSum = 12.5;
    in.totals.pricePerKg = 0.31L;
    in.totals.proteinPercent = 2;
    in.name = "Herbst \"Spezial\"";
    in.datum = "15.12.2026";
    in.kilo = "2,5";
    in.eier = "4";
    in.roll = true;
    in.remarks = {"erste Zeile", "zweite; Zeile"};
    const std::string csv = recipeToCsv(in, Locale::german());
    const std::vector<CsvRecord> read = readCsv(csv);
    std::vector<CsvRow> rows;
    for (const CsvRecord& r : read) rows.push_back(r.fields);
    // Title, two ingredients, totals and six mix fields make ten records. The blank line before
    // the mix fields is not one of them, so it is looked for in the raw text at the end.
    ASSERT_EQ(rows.size(), 10u);
    EXPECT_EQ(rows[0][6], "Menge g");
    // The quantity is the one derived field: 12,5 % of 2,5 kg is 312,5 g, written as 312. Nutrient
    // cells that are empty in the grid stay empty here, while the totals line shows 0 for fat and
    // carbohydrate.
    EXPECT_EQ(rows[1], (CsvRow{"12,5", "Weizengrieß", "Mehle", "Mühle; Nord", "2,50", "0,31", "312",
                               "12", "", "", "", ""}));
    // An empty share weighs nothing but the row is still listed.
    EXPECT_EQ(rows[2][0], "");
    EXPECT_EQ(rows[2][6], "0");
    EXPECT_EQ(rows[3],
              (CsvRow{"12,5", "Summe", "", "", "", "0,31", "312", "2", "0", "0", "", "0"}));
    EXPECT_EQ(rows[4], (CsvRow{"Mixname", "Herbst \"Spezial\""}));
    EXPECT_EQ(rows[6], (CsvRow{"Menge kg", "2,5"}));
    EXPECT_EQ(rows[8], (CsvRow{"Rollservice", "Ja"}));
    // The remark lines share one field, joined by CRLF, so the reader must accept line breaks and
    // semicolons inside quotes.
    EXPECT_EQ(rows[9], (CsvRow{"Bemerkungen", "erste Zeile\r\nzweite; Zeile"}));
    EXPECT_NE(csv.find("\r\n\r\n\"Mixname\";"), std::string::npos);
}

TEST(RecipeCsv, TextsASpreadsheetWouldTakeForFormulasAreMarkedNumbersStayNumbers) {
    // The same leading minus is used in both roles: "-5" and "-3" are numbers and must stay
    // calculable, while a text such as "-erste" gets an apostrophe in front.
    RecipeGrid g = grid({{"-5", "=1+2", "-3"}});
    g.setCell(ColGroup, 1, "+Gruppe");
    g.setCell(ColSupplier, 1, "@Hof");
    MixInputs in;
    in.grid = &g;
    in.name = "=HYPERLINK(\"http://example.invalid\";\"klick\")";
    in.datum = "15.12.2026";
    in.kilo = "1";
    in.eier = "-0";
    in.remarks = {"-erste", "=zweite"};
    std::vector<CsvRow> rows;
    for (const CsvRecord& r : readCsv(recipeToCsv(in, Locale::german()))) rows.push_back(r.fields);
    // With a single ingredient the totals are record 2 and the mix fields start at 3, which makes
    // 6 the eggs and 8 the remarks.
    ASSERT_EQ(rows.size(), 9u);
    EXPECT_EQ(rows[1][0], "-5");
    EXPECT_EQ(rows[1][1], "'=1+2");
    EXPECT_EQ(rows[1][2], "'+Gruppe");
    EXPECT_EQ(rows[1][3], "'@Hof");
    EXPECT_EQ(rows[1][7], "-3");
    EXPECT_EQ(rows[3][1], "'=HYPERLINK(\"http://example.invalid\";\"klick\")");
    EXPECT_EQ(rows[6][1], "-0");
    // The remarks are marked once, at the start of the joined field; the second line keeps its "="
    // as typed.
    EXPECT_EQ(rows[8][1], "'-erste\r\n=zweite");
}

TEST(RecipeCsv, AQuantityThatDoesNotConvertStopsTheExport) {
    const RecipeGrid g = grid({{"10", "Mais", "9"}});
    MixInputs in;
    in.grid = &g;
    // German numbers take a comma as decimal sign, so "1.5" does not convert. The exception leaves
    // recipeToCsv, and the caller gets no text with wrong grams in it.
    in.kilo = "1.5";
    EXPECT_THAT(
        [&] { recipeToCsv(in, Locale::german()); },
        ::testing::ThrowsMessage<ConversionError>("'1.5' ist kein gültiger Gleitkommawert"));
}

TEST(RecipeCsv, FileNamesFromTheMixName) {
    // Characters such as "/", ":" and "?" each become one underscore. A name made only of blanks
    // and dots counts as empty and gives way to the default in the second argument.
    EXPECT_EQ(fileNameFor("Herbstmix", "Mix", "csv"), "Herbstmix.csv");
    EXPECT_EQ(fileNameFor("a/b:c?", "Mix", "pdf"), "a_b_c_.pdf");
    EXPECT_EQ(fileNameFor("  ..", "Mix", "pdf"), "Mix.pdf");
    EXPECT_EQ(fileNameFor("", "Mix", "csv"), "Mix.csv");
}

TEST(RecipeCsv, TitlesAndMixFieldsInTheInterfaceLanguage) {
    const RecipeGrid g = grid({{"100", "Weizengrieß", "12"}});
    MixInputs in;
    in.grid = &g;
    in.name = "Autumn";
    in.datum = "15.12.2026";
    in.kilo = "1";
    in.eier = "4";
    in.roll = false;
    // This has to exist before the export runs, since the titles follow the interface language.
    // The number format is a separate matter and still comes from the German locale passed in.
    const test::EnglishTexts english;
    std::vector<CsvRow> rows;
    for (const CsvRecord& r : readCsv(recipeToCsv(in, Locale::german()))) rows.push_back(r.fields);
    ASSERT_EQ(rows.size(), 9u);
    const CsvRow titles(rows[0].begin(), rows[0].begin() + 7);
    EXPECT_EQ(titles, (CsvRow{"Share %", "Description", "Group", "Supplier", "Price € / kg",
                              "Cost €", "Quantity g"}));
    EXPECT_EQ(rows[0][7], "Protein %");
    EXPECT_EQ(rows[0][8], "Fat %");
    EXPECT_EQ(rows[0][9], "Carbohydrate %");
    EXPECT_EQ(rows[0][10], "Bulk density");
    EXPECT_EQ(rows[0][11], "H2O %");
    EXPECT_EQ(rows[2][1], "Total");
    EXPECT_EQ(rows[3][0], "Mix name");
    EXPECT_EQ(rows[4][0], "Created on");
    EXPECT_EQ(rows[5][0], "Quantity kg");
    EXPECT_EQ(rows[6], (CsvRow{"Eggs per kg", "4"}));
    EXPECT_EQ(rows[7], (CsvRow{"Rolling service", "No"}));
    // Without remarks the line is still written, with an empty second field, so the number of mix
    // fields stays at six.
    EXPECT_EQ(rows[8], (CsvRow{"Notes", ""}));
}

}  // namespace
