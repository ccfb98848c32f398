/*
 * These tests pin down how the recipe grid stores its cells and keeps its rows in order. Row 0 is
 * the header, ingredients start at row 1 and an empty row for new input comes last. A helper
 * builds such a grid, a test deletes, moves or appends rows, and two further helpers read back the
 * descriptions and check that each ID equals its row position. Several tests enlarge the grid
 * afterwards, because cells beyond the row count keep their text and leftovers would otherwise go
 * unnoticed.
 */
#include "mix/recipe_grid.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tz {
namespace {

// Grid with the header and one ingredient per description, then the empty trailing row.
RecipeGrid gridWith(const std::vector<std::string>& descriptions) {
    RecipeGrid g;
    g.writeHeader();
    // Two more than the ingredients, for the header and the trailing row: three descriptions give
    // five rows, 0 to 4.
    g.setRowCount(static_cast<int>(descriptions.size()) + 2);
    for (std::size_t i = 0; i < descriptions.size(); ++i) {
        const int r = static_cast<int>(i) + 1;
        // Share and protein are derived from the starting row, so row 3 gets "30" and "13". After
        // a move these values tell where a row came from.
        g.setCell(ColShare, r, std::to_string(r * 10));
        g.setCell(ColDescription, r, descriptions[i]);
        g.setCell(ColProtein, r, "1" + std::to_string(r));
    }
    g.renumberRows();
    return g;
}

// The trailing row is included, so an expected list normally ends in "" and also shows when that
// row was lost or has moved.
std::vector<std::string> descriptions(const RecipeGrid& g) {
    std::vector<std::string> out;
    for (int r = 1; r < g.rowCount(); ++r) out.push_back(g.cell(ColDescription, r));
    return out;
}

void expectNumbered(const RecipeGrid& g) {
    for (int r = 1; r < g.rowCount(); ++r) EXPECT_EQ(g.cell(ColId, r), std::to_string(r));
}

TEST(RecipeGrid, HeaderAndWidths) {
    RecipeGrid g;
    EXPECT_EQ(g.rowCount(), 2);
    g.writeHeader();
    const std::vector<std::string> expected{"ID",        "Anteil%", "Beschreibung", "Gruppe",
                                            "Lieferant", "€",       "€/kg",         "Prot",
                                            "Fett",      "Khd",     "Schütt",       "h20"};
    for (int c = 0; c < RecipeGrid::kColumns; ++c) EXPECT_EQ(g.cell(c, 0), expected[c]);
    EXPECT_EQ(RecipeGrid::kWidths,
              (std::array<int, 12>{20, 43, 171, 101, 98, 51, 20, 20, 20, 20, 20, 20}));
}

TEST(RecipeGrid, CellsBeyondTheRowCountAreKeptAndShowWhenTheGridGrows) {
    RecipeGrid g;
    g.setCell(ColDescription, 5, "Fischmehl");
    EXPECT_EQ(g.rowCount(), 2);
    EXPECT_EQ(g.cell(ColDescription, 5), "Fischmehl");
    EXPECT_EQ(g.cell(ColDescription, 40), "");
    g.setRowCount(7);
    EXPECT_EQ(g.row(5).cells[ColDescription], "Fischmehl");
    // Shrinking does not throw the text away either.
    g.setRowCount(2);
    g.setRowCount(7);
    EXPECT_EQ(g.cell(ColDescription, 5), "Fischmehl");
}

// The new row receives its ID at once, yet the second pass appends nothing: a filled ID column
// does not count as input.
TEST(RecipeGrid, TrailingRowRuleOnePassAppendsPerFilledColumnOfTheCurrentLastRow) {
    RecipeGrid g;
    g.setCell(ColDescription, 1, "Mais");
    EXPECT_TRUE(g.applyTrailingRowRuleOnce());
    EXPECT_EQ(g.rowCount(), 3);
    EXPECT_EQ(g.cell(ColId, 2), "2");
    EXPECT_FALSE(g.applyTrailingRowRuleOnce());
    EXPECT_EQ(g.rowCount(), 3);

    // Loaded rows stored ahead: one pass looks at each column of the moving last row.
    RecipeGrid loaded;
    // Appending numbers only the new rows, so row 1 needs its ID set here for the numbering check
    // at the end.
    loaded.setCell(ColId, 1, "1");
    for (int r = 1; r <= 30; ++r)
        for (int c = ColShare; c <= ColH2o; ++c) loaded.setCell(c, r, "x");
    EXPECT_TRUE(loaded.applyTrailingRowRuleOnce());
    // Eleven columns, share to h20, are looked at once each, and every look finds the newest last
    // row filled: 2 rows plus 11 make 13.
    EXPECT_EQ(loaded.rowCount(), 13);  // 11 appends at most
    loaded.applyTrailingRowRule();
    // Repeated passes stop at the first empty last row: header, 30 filled rows and row 31 make 32.
    EXPECT_EQ(loaded.rowCount(), 32);
    EXPECT_EQ(loaded.cell(ColShare, 31), "");
    expectNumbered(loaded);
}

TEST(RecipeGrid, DeleteRowShiftsUpAndSecondClickDeletesTheRowThatMovedIn) {
    RecipeGrid g = gridWith({"A", "B", "C"});
    g.deleteRow(2);
    EXPECT_EQ(descriptions(g), (std::vector<std::string>{"A", "C", ""}));
    expectNumbered(g);
    // The same index now hits "C", which moved up into row 2 after "B" was removed.
    g.deleteRow(2);
    EXPECT_EQ(descriptions(g), (std::vector<std::string>{"A", ""}));
    // The cells of the removed rows are emptied, not left beyond the count.
    g.setRowCount(5);
    EXPECT_EQ(g.cell(ColDescription, 3), "");
    EXPECT_EQ(g.cell(ColShare, 3), "");
}

TEST(RecipeGrid, DeleteRowDoesNothingWithoutSelectionOrOnTheMinimalGrid) {
    RecipeGrid g = gridWith({"A"});
    // Row 0 is the header and stands for no selection, so it must never be removed.
    g.deleteRow(0);
    EXPECT_EQ(descriptions(g), (std::vector<std::string>{"A", ""}));
    // Header plus one row is the smallest grid, so its only row is kept together with its text.
    RecipeGrid small;
    small.setCell(ColDescription, 1, "A");
    small.deleteRow(1);
    EXPECT_EQ(small.rowCount(), 2);
    EXPECT_EQ(small.cell(ColDescription, 1), "A");
}

TEST(RecipeGrid, DeleteAllLeavesHeaderAndOneEmptyNumberedRow) {
    std::vector<std::string> ten;
    for (int i = 0; i < 10; ++i) ten.push_back("Zutat " + std::to_string(i));
    RecipeGrid g = gridWith(ten);
    g.deleteAll();
    EXPECT_EQ(g.rowCount(), 2);
    // Only the ID is given; the other eleven cells of the expected row are empty strings.
    EXPECT_EQ(g.row(1), (RecipeRow{{"1"}}));
    EXPECT_EQ(g.cell(ColDescription, 0), "Beschreibung");
    // Ten ingredients and the trailing row had filled rows 1 to 11, so 12 rows bring every former
    // cell back into view.
    g.setRowCount(12);
    for (int r = 2; r < 12; ++r) EXPECT_EQ(g.cell(ColDescription, r), "");
}

TEST(RecipeGrid, MoveRowTakesTheRowOutAndInsertsItAtTheTarget) {
    struct Case {
        int from, to;
        std::vector<std::string> expected;
    };
    // The target counts after the row has been taken out: moving 1 to 3 leaves B, C and the empty
    // row, and A goes in third. The last case moves the empty trailing row itself, which is
    // allowed.
    for (const Case& c : {Case{3, 1, {"C", "A", "B", ""}}, Case{1, 3, {"B", "C", "A", ""}},
                          Case{2, 2, {"A", "B", "C", ""}}, Case{4, 1, {"", "A", "B", "C"}}}) {
        RecipeGrid g = gridWith({"A", "B", "C"});
        g.moveRow(c.from, c.to);
        EXPECT_EQ(descriptions(g), c.expected) << c.from << " -> " << c.to;
        expectNumbered(g);
    }
    // All twelve cells travel with the row.
    RecipeGrid g = gridWith({"A", "B", "C"});
    g.moveRow(3, 1);
    EXPECT_EQ(g.cell(ColShare, 1), "30");
    EXPECT_EQ(g.cell(ColProtein, 1), "13");
}

}  // namespace
}  // namespace tz
