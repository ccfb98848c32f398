// The editor's record list on its own: rows in list order, the selection, the
// id counter, sorting through the shared state, and storing for a save.
#include "database/editor_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tz {
namespace {

using Strings = std::vector<std::string>;

// Sets three fields and leaves the others as a new record has them. The protein is text like the
// rest, and its default "0" lets tests that never sort by it leave it out.
IngredientRecord rec(const std::string& id, const std::string& beschreibung,
                     const std::string& protein = "0") {
    IngredientRecord r;
    r[IngredientRecord::Id] = id;
    r[IngredientRecord::Beschreibung] = beschreibung;
    r[IngredientRecord::Protein] = protein;
    return r;
}

// Gives each test the same four records, whose stored order, name order and protein order all
// differ: stored Gluten, Vollei, Eiklar, Mais; by name Eiklar, Gluten, Mais, Vollei; by protein
// Mais, Vollei, Gluten, Eiklar. A sort that does nothing or takes the wrong column therefore shows
// up in the comparison.
class EditorListTest : public ::testing::Test {
protected:
    EditorListTest() {
        list.replaceRecords({rec("1", "Gluten", "75"), rec("2", "Vollei", "12"),
                             rec("3", "Eiklar", "80"), rec("4", "Mais", "9")});
    }

    // Reads through row(), so the result follows the list order, while stored() walks the records
    // of the database. Comparing the two tells whether an operation moved rows or records.
    Strings shown(int field = IngredientRecord::Beschreibung) const {
        Strings out;
        for (int i = 0; i < list.rowCount(); ++i) out.push_back(list.row(i)[field]);
        return out;
    }
    Strings stored() const {
        Strings out;
        for (const auto& r : list.database().records)
            out.push_back(r[IngredientRecord::Beschreibung]);
        return out;
    }
    // Names the selected record instead of its row number, so a test can tell that the selection
    // followed the record when its row changed. With nothing selected, selected() is -1, which is
    // no row to read, hence the empty text.
    std::string selectedName() const {
        return list.selected() < 0 ? "" : list.row(list.selected())[IngredientRecord::Beschreibung];
    }

    EditorList list;
    // Kept outside the list and handed to each sort() call; it remembers the last column and
    // direction, so sorting twice by one column reverses the order.
    ListSortState order;
};

TEST_F(EditorListTest, ReplacingShowsTheRecordsInOrderWithNoneSelectedAndCounts) {
    // Selected beforehand so that the -1 expected below comes from the replacing and not from the
    // starting state.
    ASSERT_TRUE(list.select(2));
    list.replaceRecords({rec("9", "Hanf"), rec("8", "Soja")});
    EXPECT_EQ(shown(), (Strings{"Hanf", "Soja"}));
    EXPECT_EQ(list.selected(), -1);
    EXPECT_EQ(list.countText(), "Anzahl Datensätze: 2");
    list.replaceRecords({});
    EXPECT_EQ(list.countText(), "Anzahl Datensätze: 0");
}

TEST_F(EditorListTest, SelectionTakesOnlyRowsTheListHas) {
    // With four rows the valid numbers are 0 to 3. Although -1 is what selected() reports for no
    // selection, select(-1) is refused too; deselect() is the way to clear it.
    for (int row : {-2, -1, 4, 100}) {
        ASSERT_TRUE(list.select(1));
        EXPECT_FALSE(list.select(row)) << row;
        EXPECT_EQ(list.selected(), 1) << row;  // a wrong row changes nothing
    }
    EXPECT_TRUE(list.select(3));
    EXPECT_EQ(selectedName(), "Mais");
    list.deselect();
    EXPECT_EQ(list.selected(), -1);
}

TEST_F(EditorListTest, TheCounterHandsOutEachIdOnceAndWraps) {
    list.setIdmax(4);
    EXPECT_EQ(list.newId(), 5);
    EXPECT_EQ(list.newId(), 6);
    EXPECT_EQ(list.database().idmax, 6);
    // One past the largest 32-bit number continues at the smallest. That one is written as
    // -2147483647 - 1 because the literal 2147483648 does not fit a 32-bit int before the minus is
    // applied.
    list.setIdmax(2147483647);
    EXPECT_EQ(list.newId(), -2147483647 - 1);
}

TEST_F(EditorListTest, ApplyOverwritesTheSelectedRowOrAppendsASelectedRow) {
    ASSERT_TRUE(list.select(1));
    // apply() answers -1 when it overwrote the selected row and the number of the new row when it
    // appended one.
    EXPECT_EQ(list.apply(rec("2", "Eipulver")), -1);
    EXPECT_EQ(shown(), (Strings{"Gluten", "Eipulver", "Eiklar", "Mais"}));
    EXPECT_EQ(list.selected(), 1);

    list.deselect();
    EXPECT_EQ(list.apply(rec("2", "Eipulver")), 4);  // same id again: a second row
    EXPECT_EQ(shown(), (Strings{"Gluten", "Eipulver", "Eiklar", "Mais", "Eipulver"}));
    EXPECT_EQ(list.selected(), 4);
    EXPECT_EQ(list.countText(), "Anzahl Datensätze: 5");
}

TEST_F(EditorListTest, DeletingSelectsTheRowThatMovesUpAndNoneAfterTheLast) {
    EXPECT_FALSE(list.removeSelected());  // nothing selected, nothing goes
    EXPECT_EQ(list.rowCount(), 4);

    ASSERT_TRUE(list.select(1));
    EXPECT_TRUE(list.removeSelected());
    EXPECT_EQ(shown(), (Strings{"Gluten", "Eiklar", "Mais"}));
    EXPECT_EQ(selectedName(), "Eiklar");

    // Three rows are left, so row 2 is the last: no row moves up into its place and the selection
    // ends at -1.
    ASSERT_TRUE(list.select(2));
    EXPECT_TRUE(list.removeSelected());
    EXPECT_EQ(shown(), (Strings{"Gluten", "Eiklar"}));
    EXPECT_EQ(list.selected(), -1);
    EXPECT_EQ(list.countText(), "Anzahl Datensätze: 2");
}

TEST_F(EditorListTest, SortingGoesBothWaysAndKeepsTheSelectedRecord) {
    ASSERT_TRUE(list.select(0));  // Gluten
    list.sort(order, IngredientRecord::Beschreibung);
    EXPECT_EQ(shown(), (Strings{"Eiklar", "Gluten", "Mais", "Vollei"}));
    EXPECT_EQ(selectedName(), "Gluten");
    // The same column again reverses the order. Gluten has gone from row 0 to row 1 and now to row
    // 2, and the selection went with it.
    list.sort(order, IngredientRecord::Beschreibung);
    EXPECT_EQ(shown(), (Strings{"Vollei", "Mais", "Gluten", "Eiklar"}));
    EXPECT_EQ(selectedName(), "Gluten");
    EXPECT_TRUE(order.descending);

    // Protein sorts as a whole number: 9 before 12; a new column starts ascending.
    list.sort(order, IngredientRecord::Protein);
    EXPECT_EQ(shown(IngredientRecord::Protein), (Strings{"9", "12", "75", "80"}));
    EXPECT_FALSE(order.descending);
    EXPECT_EQ(order.previousColumn, IngredientRecord::Protein);
    // Records stay where they were read; only the rows moved.
    EXPECT_EQ(stored(), (Strings{"Gluten", "Vollei", "Eiklar", "Mais"}));
}

TEST_F(EditorListTest, AClickOutsideTheColumnsChangesNothing) {
    // kFieldCount is the first number past the last column, -1 the one before the first. Neither
    // may be remembered as the previous column, which stays at its starting 0.
    for (int column : {-1, IngredientRecord::kFieldCount}) {
        list.sort(order, column);
        EXPECT_EQ(order.previousColumn, 0);
        EXPECT_EQ(shown(), (Strings{"Gluten", "Vollei", "Eiklar", "Mais"}));
    }
}

TEST_F(EditorListTest, AfterSortingDeleteAndOverwriteKeepTheListOrder) {
    list.sort(order, IngredientRecord::Beschreibung);  // Eiklar Gluten Mais Vollei
    ASSERT_TRUE(list.select(0));
    // Eiklar is the first row but the third stored record, so taking the row number for a position
    // in the store would remove Gluten instead.
    ASSERT_TRUE(list.removeSelected());  // Eiklar, a record in the middle of the store
    EXPECT_EQ(shown(), (Strings{"Gluten", "Mais", "Vollei"}));
    EXPECT_EQ(selectedName(), "Gluten");
    // The deletion left Gluten selected, so this overwrites row 0. The new name would sort last,
    // yet the row keeps its place.
    EXPECT_EQ(list.apply(rec("1", "Weizengluten")), -1);
    list.deselect();
    EXPECT_EQ(list.apply(rec("5", "Hanf")), 3);  // appended at the end, not sorted in
    EXPECT_EQ(shown(), (Strings{"Weizengluten", "Mais", "Vollei", "Hanf"}));
    EXPECT_EQ(shown(IngredientRecord::Id), (Strings{"1", "4", "2", "5"}));
}

TEST_F(EditorListTest, StoringForASavePutsTheRecordsInListOrder) {
    list.sort(order, IngredientRecord::Beschreibung);
    list.sort(order, IngredientRecord::Beschreibung);  // descending
    ASSERT_TRUE(list.select(1));                       // Mais
    // Hands back the list's own database and no copy, as the address check below shows.
    const IngredientDatabase& db = list.storeInListOrder();
    EXPECT_EQ(stored(), (Strings{"Vollei", "Mais", "Gluten", "Eiklar"}));
    EXPECT_EQ(&db, &list.database());
    // The list looks the same afterwards and the selection still names Mais.
    EXPECT_EQ(shown(), (Strings{"Vollei", "Mais", "Gluten", "Eiklar"}));
    EXPECT_EQ(selectedName(), "Mais");
    list.deselect();
    // Appending still works after the records were rearranged: the new record becomes row 4 and
    // the next storing puts it last.
    EXPECT_EQ(list.apply(rec("5", "Hanf")), 4);
    EXPECT_EQ(list.storeInListOrder().records.back()[IngredientRecord::Beschreibung], "Hanf");
}

TEST_F(EditorListTest, ImportedRecordsTakeTheNextIdsBehindTheRows) {
    list.sort(order, IngredientRecord::Beschreibung);
    ASSERT_TRUE(list.select(1));  // Gluten
    list.setIdmax(7);
    // The ids that come along are dropped, the "1" that Gluten already has as well as the empty
    // one. Counting on from 7 gives 8 and 9.
    list.appendWithNewIds({rec("1", "Hanf"), rec("", "Soja")});
    EXPECT_EQ(shown(), (Strings{"Eiklar", "Gluten", "Mais", "Vollei", "Hanf", "Soja"}));
    EXPECT_EQ(shown(IngredientRecord::Id), (Strings{"3", "1", "4", "2", "8", "9"}));
    EXPECT_EQ(list.database().idmax, 9);
    EXPECT_EQ(selectedName(), "Gluten");
}

TEST_F(EditorListTest, ClearingEmptiesTheRowsAndRestartsTheIdsButKeepsTheGroups) {
    // The empty entry in the middle must keep its place between the two names when the list is
    // cleared.
    list.setGroups({"Binder", "", "Eier"});
    list.setDate("01.02.2026");
    list.setIdmax(12);
    ASSERT_TRUE(list.select(2));
    list.clear();
    EXPECT_EQ(list.rowCount(), 0);
    EXPECT_EQ(list.selected(), -1);
    // The counter went from 12 back to 0, so the next id is 1.
    EXPECT_EQ(list.newId(), 1);
    EXPECT_EQ(list.database().groups, (Strings{"Binder", "", "Eier"}));
    EXPECT_EQ(list.database().date, "01.02.2026");
    EXPECT_FALSE(list.removeSelected());
}

}  // namespace
}  // namespace tz
