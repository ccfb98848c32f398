/*
 * Checks how columns are compared and how a list of row numbers is put in order by them.
 * ListSortState carries the sort column, the previous column and the direction; columnClick() sets
 * them, and compare() and sortRows() work by them, so a click or a direct assignment comes before
 * any sorting. sortRows() rearranges only the row numbers, and the records are looked up through
 * them. compare() serves as the measure: small and large lists must come out in the order it
 * gives, with ties left as they came in.
 */
#include "database/list_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace tz {
namespace {

IngredientRecord withField(int column, const std::string& text) {
    IngredientRecord r;
    r[column] = text;
    return r;
}

// Puts each text into a record of its own, sorts the row numbers and reads the column back through
// them. The caller sets column and direction in the state first; the column given here only says
// where the texts go.
std::vector<std::string> sortedColumn(ListSortState& state, int column,
                                      const std::vector<std::string>& texts) {
    std::vector<IngredientRecord> records;
    for (const auto& t : texts) records.push_back(withField(column, t));
    std::vector<std::size_t> rows;
    for (std::size_t i = 0; i < records.size(); ++i) rows.push_back(i);
    state.sortRows(rows, records);
    std::vector<std::string> out;
    for (std::size_t r : rows) out.push_back(records[r][column]);
    return out;
}

TEST(ListOrder, WholeNumberKeys) {
    // A key is read from optional leading blanks or a tab, at most one sign, digits and optional
    // trailing blanks. Other text counts as 0, and so does a number outside 32 bits: 2147483648
    // gives 0 and is not cut down to 2147483647.
    struct Case {
        const char* text;
        std::int32_t key;
    } cases[] = {
        {"12", 12},
        {"  -7", -7},
        {"+3", 3},
        {"", 0},
        {"12,5", 0},
        {"abc", 0},
        {"2147483647", 2147483647},
        {"2147483648", 0},
        {"-2147483648", -2147483647 - 1},
        {"999999999", 999999999},
        {"1234567890", 1234567890},
        {"99999999999", 0},
        {"\t5", 5},
        {"5 ", 5},
        {"1a", 0},
        {"+-3", 0},
        {"0012", 12},
        {"-", 0},
        {"+", 0},
        {"1-2", 0},
        {" ", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(wholeNumberKey(c.text), c.key) << c.text;
}

TEST(ListOrder, TextFoldsOnlyAsciiLetters) {
    EXPECT_EQ(compareText("abc", "ABC"), 0);
    EXPECT_LT(compareText("Zander", "Äpfel"), 0);  // umlauts after ASCII letters
    EXPECT_NE(compareText("äpfel", "Äpfel"), 0);   // no case mapping for umlauts
    EXPECT_LT(compareText("Mais", "Maismehl"), 0);
    // Compared as text, "10,50" comes first because '1' is below '2', although the amount is
    // larger.
    EXPECT_LT(compareText("10,50", "2,30"), 0);
}

TEST(ListOrder, ColumnsSortByTheirKind) {
    ListSortState s;
    s.columnClick(4);  // "€ / kg" sorts as text
    EXPECT_EQ(sortedColumn(s, 4, {"2,30", "10,50"}), (std::vector<std::string>{"10,50", "2,30"}));
    s.columnClick(6);  // "Prot%": fractions count as 0
    // "12,5" and the empty text both have the key 0, so they keep the order they came in, between
    // -1 and 3.
    EXPECT_EQ(sortedColumn(s, 6, {"5", "12,5", "", "-1", "3"}),
              (std::vector<std::string>{"-1", "12,5", "", "3", "5"}));
}

TEST(ListOrder, ClickSequenceSetsDirection) {
    ListSortState s;
    s.columnClick(0);  // previous column starts at 0: the first "ID" click is descending
    EXPECT_TRUE(s.descending);
    s.columnClick(2);
    EXPECT_FALSE(s.descending);
    // The same column again turns the direction round on each click, while a change of column, as
    // from 2 to 1 below, begins ascending.
    s.columnClick(2);
    EXPECT_TRUE(s.descending);
    s.columnClick(2);
    EXPECT_FALSE(s.descending);
    s.columnClick(1);
    EXPECT_FALSE(s.descending);
    EXPECT_EQ(s.sortColumn, 1);
    EXPECT_EQ(s.previousColumn, 1);
}

TEST(ListOrder, CompareSwapsWhenDescendingAndNeverOverflows) {
    ListSortState s;
    s.columnClick(0);  // descending ids
    EXPECT_GT(s.compare(withField(0, "1"), withField(0, "2")), 0);
    s.columnClick(6);
    // Subtracting these keys in 32 bits would wrap round to 1 and claim the smallest number is the
    // larger one.
    EXPECT_LT(s.compare(withField(6, "-2147483648"), withField(6, "2147483647")), 0);
    s.columnClick(1);
    // By plain character codes 'M' comes before 'b'; only folding the case puts "binder" first.
    EXPECT_LT(s.compare(withField(1, "binder"), withField(1, "Mehl")), 0);
    EXPECT_EQ(s.compare(withField(1, "binder"), withField(1, "BINDER")), 0);
}

TEST(ListOrder, SortIsStableAndMatchesCompare) {
    ListSortState s;
    s.columnClick(1);
    s.columnClick(1);  // descending text
    std::vector<IngredientRecord> records;
    for (const char* g : {"b", "A", "a", "C", "B"}) records.push_back(withField(1, g));
    // The number in column 0 makes records with equal letters distinguishable; it must not enter
    // the comparison of column 1.
    for (std::size_t i = 0; i < records.size(); ++i) records[i][0] = std::to_string(i);
    std::vector<std::size_t> rows{0, 1, 2, 3, 4};
    s.sortRows(rows, records);
    // Descending gives C, then b and B, then A and a. Within equal letters the earlier row stays
    // first, so descending is not simply the ascending result read backwards.
    EXPECT_EQ(rows, (std::vector<std::size_t>{3, 0, 4, 1, 2}));
    for (std::size_t i = 1; i < rows.size(); ++i)
        EXPECT_LE(s.compare(records[rows[i - 1]], records[rows[i]]), 0);
}

// Large lists take another way than small ones (a radix pass for numbers):
// it must give exactly the stable order of the record comparison.
TEST(ListOrder, LargeListsSortLikeAStableSortOfTheirKeys) {
    std::vector<IngredientRecord> records(3000);
    std::uint32_t seed = 12345;
    // The fixed seed gives the same data in each run. Unsigned arithmetic may wrap, and the shift
    // drops the low bits, which repeat after short cycles in such a generator.
    const auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    // Few distinct values, so ties are common; signs, blanks, decimal commas,
    // large and out-of-range numbers, and texts differing only in letter case.
    const char* numbers[] = {"0",           "7",   "-7",    " 12",        "+3",
                             "12,5",        "",    "abc",   "2147483647", "-2147483648",
                             "99999999999", "300", "65536", "-65536",     "256"};
    const char* texts[] = {"Mais", "mais", "MAIS", "Hanf", "hanf",  "",
                           "Ä",    "a",    "B",    "b ",   "Zucker"};
    for (auto& r : records)
        for (int c = 0; c < IngredientRecord::kFieldCount; ++c)
            r[c] = columnKind(c) == CompareKind::WholeNumber ? numbers[next() % std::size(numbers)]
                                                             : texts[next() % std::size(texts)];
    // A wide spread of numbers in one column reaches every byte of the key.
    for (auto& r : records) r[7] = std::to_string(static_cast<std::int32_t>(next() * 2654435761u));

    for (int column = 0; column < IngredientRecord::kFieldCount; ++column) {
        for (const bool descending : {false, true}) {
            ListSortState s;
            s.sortColumn = column;
            s.descending = descending;
            std::vector<std::size_t> rows(records.size());
            // 7919 shares no factor with 3000, so each row number occurs exactly once: 0, 1919,
            // 838 and so on. Starting from a scrambled order shows that ties keep the incoming
            // order of the rows and not that of the records.
            for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = (i * 7919) % rows.size();
            std::vector<std::size_t> expected = rows;
            std::stable_sort(expected.begin(), expected.end(), [&](std::size_t a, std::size_t b) {
                return s.compare(records[a], records[b]) < 0;
            });
            s.sortRows(rows, records);
            EXPECT_EQ(rows, expected)
                << "column " << column << (descending ? " descending" : " ascending");
        }
    }
}

}  // namespace
}  // namespace tz
