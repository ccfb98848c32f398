/*
 * These tests cover choosing an ingredient from a database file. The file is written to a
 * temporary directory, loaded into a PickerDocument and handed to the Picker, which lists the
 * rows, filters them by group, sorts them and remembers the chosen one. The loader is measured
 * against LoadDatabaseFile, so both must read the same content and fail alike. The sort order is
 * kept outside the Picker: a fill or filter returns to file order, and the caller has to sort
 * again.
 */
#include "picker/picker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/database_file.h"
#include "database/list_order.h"
#include "tests/support/db_builder.h"
#include "tests/support/language.h"
#include "tests/support/temp_dir.h"

namespace tz {
namespace {

using Records = std::vector<test::Db::Record>;

// Eleven different fields, protein a plain number.
test::Db::Record record(const std::string& id, const std::string& group, const std::string& name) {
    // The other fields are derived from the ID, for example supplier "L10" for ID 10, so a value
    // that lands in the wrong column or row is recognised.
    return test::Db::distinct(id, group, name).set("protein", id);
}

std::string pickerDatabase(std::vector<std::string> groups, Records records) {
    return test::Db{.datum = "1.1.2026",
                    .idmax = "9",
                    .groups = std::move(groups),
                    .records = std::move(records)};
}

const std::vector<std::string> kPickerGroups = {"Binder", "Eier"};
// The IDs are neither in numeric nor in text order, so file order cannot be mistaken for a sorted
// one. "Lockstoffe" is deliberately absent from the group list.
const Records kPickerRecords = {record("3", "Binder", "Gluten"), record("10", "Eier", "Vollei"),
                                record("2", "Binder", "Weizenkleber"),
                                record("7", "Lockstoffe", "Anis")};

class PickerTest : public ::testing::Test {
protected:
    // Every call overwrites the same file and reads it afresh, so no document is carried over from
    // an earlier step.
    PickerDocument load(const std::string& xml) {
        dir.write("db.tdd", xml);
        return LoadPickerDocument(dir.file("db.tdd"));
    }
    std::vector<std::string> column(int c) const { return column(picker, c); }
    // Reads by list position, so the result reflects the current filter and sort order. The texts
    // are gathered into strings of their own and do not change when the list does.
    static std::vector<std::string> column(const Picker& of, int c) {
        std::vector<std::string> out;
        for (std::size_t p = 0; p < of.rowCount(); ++p) out.emplace_back(of.cell(p, c));
        return out;
    }

    test::TempDir dir;
    Picker picker;
    ListSortState order;
};

TEST_F(PickerTest, DocumentHoldsWhatTheDatabaseReaderReads) {
    const std::vector<std::string> files = {
        pickerDatabase(kPickerGroups, kPickerRecords),
        // Any element names below gruppen and zutaten, fields in any order, some missing,
        // blanks between elements, an empty group line, CDATA and references.
        "<?xml version=\"1.0\"?>\n<tandorix>\n <zutaten>\n  <x><h2o>1</h2o><id>5</id></x>\n"
        "  <y/>\n  <z><beschreibung><![CDATA[M&M]]> &amp; mehr</beschreibung></z>\n </zutaten>\n"
        " <gruppen><a>Eins</a><b/><c>Dr\xC3\xBC"
        "ber</c></gruppen>\n</tandorix>",
        pickerDatabase({}, {}),
        "<?xml version=\"1.0\"?><tandorix/>",
    };
    for (const std::string& xml : files) {
        SCOPED_TRACE(xml);
        dir.write("db.tdd", xml);
        const DatabaseContents expected = LoadDatabaseFile(dir.file("db.tdd"));
        const PickerDocument doc = LoadPickerDocument(dir.file("db.tdd"));
        EXPECT_EQ(doc.groups, expected.groups);
        // Must hold before the loop, which uses the expected count to index the loaded
        // ingredients.
        ASSERT_EQ(doc.ingredients.size(), expected.records.size());
        for (std::size_t r = 0; r < expected.records.size(); ++r) {
            EXPECT_EQ(doc.ingredients.record(r), expected.records[r]) << r;
        }
    }
}

TEST_F(PickerTest, UnreadableFilesFailAsTheDatabaseReaderDoes) {
    // Neither element is closed, so this is broken XML. A missing file below gives the same error
    // type.
    dir.write("bad.tdd", "<tandorix><zutaten>");
    EXPECT_THROW(LoadPickerDocument(dir.file("bad.tdd")), DatabaseLoadError);
    // The file is well-formed, but the root name is compared with regard to case, so "Tandorix" is
    // a different root and has its own error.
    dir.write("root.tdd", "<?xml version=\"1.0\"?><Tandorix/>");
    EXPECT_THROW(LoadPickerDocument(dir.file("root.tdd")), WrongRootError);
    EXPECT_THROW(LoadPickerDocument(dir.file("missing.tdd")), DatabaseLoadError);
}

TEST_F(PickerTest, LongLoadReportsRisingPercentages) {
    Records records;
    // The file has to be large enough for several progress reports; a short one might finish
    // before three were made.
    for (int i = 0; i < 3000; ++i) records.push_back(record(std::to_string(i), "Binder", "Mehl"));
    dir.write("big.tdd", pickerDatabase(kPickerGroups, records));
    std::vector<int> seen;
    const PickerDocument doc =
        LoadPickerDocument(dir.file("big.tdd"), [&](int percent) { seen.push_back(percent); });
    EXPECT_EQ(doc.ingredients.size(), 3000u);
    // Also protects front() and back() below, which must not be called on an empty vector.
    ASSERT_GE(seen.size(), 3u);
    // Strictly rising means that no percentage is reported twice, so the callback runs at most
    // once per value.
    for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_GT(seen[i], seen[i - 1]);
    EXPECT_GE(seen.front(), 0);
    EXPECT_LE(seen.back(), 100);
}

TEST_F(PickerTest, FillListsGroupsAndEveryIngredientInFileOrder) {
    picker.fill(load(pickerDatabase(kPickerGroups, kPickerRecords)));
    // The entry for all groups is put in front of those from the file. The list is not completed
    // from the ingredients: "Lockstoffe" is missing although a record uses it.
    EXPECT_EQ(picker.ComboBox1Items, (std::vector<std::string>{"Alle", "Binder", "Eier"}));
    EXPECT_EQ(column(IngredientRecord::Id), (std::vector<std::string>{"3", "10", "2", "7"}));
    const IngredientRecord second = picker.recordAt(1);
    EXPECT_EQ(second[IngredientRecord::Lieferant], "L10");
    EXPECT_EQ(second[IngredientRecord::Schuettgewicht], "S10");
    EXPECT_EQ(second[IngredientRecord::H2o], "H10");

    // A second fill replaces rows and groups alike instead of adding to them.
    picker.fill(load(pickerDatabase({}, {})));
    EXPECT_EQ(picker.ComboBox1Items, std::vector<std::string>{"Alle"});
    EXPECT_EQ(picker.rowCount(), 0u);
}

TEST_F(PickerTest, GroupFilterMatchesTheWholeTextExactly) {
    picker.fill(load(pickerDatabase(kPickerGroups, kPickerRecords)));
    struct Case {
        const char* text;
        std::vector<std::string> ids;
    };
    const std::vector<Case> cases = {
        {"Binder", {"3", "2"}},          {"binder", {}}, {"Binder ", {}}, {"Bin", {}}, {"", {}},
        {"Lockstoffe", {"7"}},  // in no group entry, still found when typed
        {"Alle", {"3", "10", "2", "7"}}, {"alle", {}},
    };
    // The cases run on one picker, and "Lockstoffe" finds its row right after an empty result:
    // each filter starts from the whole document and does not narrow the previous list. An empty
    // text matches no group; it does not mean all.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        picker.filter(load(pickerDatabase(kPickerGroups, kPickerRecords)), c.text);
        EXPECT_EQ(column(IngredientRecord::Id), c.ids);
    }
    // The group entries belong to the fill, not to the filter.
    picker.filter(load(pickerDatabase({}, kPickerRecords)), "Eier");
    EXPECT_EQ(picker.ComboBox1Items, (std::vector<std::string>{"Alle", "Binder", "Eier"}));
}

TEST_F(PickerTest, AllGroupsEntryIsEnglishWhenEnglishIsChosen) {
    const test::EnglishTexts english;
    // The fixture's picker was created before the language changed, so a new one is needed: the
    // entry for all groups is already set before the first fill.
    Picker fresh;
    EXPECT_EQ(fresh.ComboBox1Items, std::vector<std::string>{"All"});
    EXPECT_EQ(fresh.ComboBox1Text, "All");
    fresh.fill(load(pickerDatabase(kPickerGroups, kPickerRecords)));
    EXPECT_EQ(fresh.ComboBox1Items, (std::vector<std::string>{"All", "Binder", "Eier"}));
    const struct {
        const char* text;
        std::vector<std::string> ids;
    } cases[] = {{"All", {"3", "10", "2", "7"}}, {"Alle", {}}, {"Binder", {"3", "2"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Without a document the filter works on the one from the last fill. It must still have
        // all records, as "Binder" finds two rows after "Alle" emptied the list.
        fresh.filter(c.text);
        EXPECT_EQ(column(fresh, IngredientRecord::Id), c.ids);
    }
}

TEST_F(PickerTest, SortFollowsTheSharedStateAndFillRestoresFileOrder) {
    picker.fill(load(pickerDatabase(kPickerGroups, kPickerRecords)));
    order.columnClick(0);  // first click on "ID": descending
    picker.sort(order);
    // IDs compare as numbers; as text, descending, "10" would come last.
    EXPECT_EQ(column(IngredientRecord::Id), (std::vector<std::string>{"10", "7", "3", "2"}));
    order.columnClick(4);  // "€ / kg" compares as text
    picker.sort(order);
    // A click on another column starts ascending. As text "10,5" precedes "2,5" because only the
    // first characters decide.
    EXPECT_EQ(column(IngredientRecord::Preis),
              (std::vector<std::string>{"10,5", "2,5", "3,5", "7,5"}));
    // compare takes positions in the list as currently sorted, so no neighbours may be in the
    // wrong order. Equal rows are allowed.
    for (std::size_t p = 0; p + 1 < picker.rowCount(); ++p)
        EXPECT_LE(picker.compare(order, p, p + 1), 0) << p;
    EXPECT_GT(picker.compare(order, 3, 0), 0);

    picker.filter(load(pickerDatabase(kPickerGroups, kPickerRecords)), "Alle");
    EXPECT_EQ(column(IngredientRecord::Id), (std::vector<std::string>{"3", "10", "2", "7"}));
    // The filter restored file order but left the shared state alone, so passing it to sort again
    // brings the chosen order back.
    EXPECT_EQ(order.sortColumn, 4);
}

TEST_F(PickerTest, ChosenRowTravelsWithTheSortAndGoesWithANewList) {
    picker.fill(load(pickerDatabase(kPickerGroups, kPickerRecords)));
    EXPECT_FALSE(picker.selectedRecord());
    // Position 2 in file order; after the sort the record may stand elsewhere, so the test asks
    // for the selected position instead of reusing 2.
    picker.select(2);  // "Weizenkleber"
    order.columnClick(2);
    picker.sort(order);
    // The position is optional and is dereferenced next, so the test has to stop here if the
    // selection was lost.
    ASSERT_TRUE(picker.selected());
    EXPECT_EQ(picker.cell(*picker.selected(), IngredientRecord::Beschreibung), "Weizenkleber");
    EXPECT_EQ((*picker.selectedRecord())[IngredientRecord::Beschreibung], "Weizenkleber");

    const auto revision = picker.revision();
    // "Weizenkleber" belongs to this group and is still listed, yet the selection goes: it is tied
    // to the list, not to the record. The changed revision shows that the list is a new one.
    picker.filter(load(pickerDatabase(kPickerGroups, kPickerRecords)), "Binder");
    EXPECT_NE(picker.revision(), revision);
    EXPECT_FALSE(picker.selected());

    // Only two rows are left after the filter, so position 5 results in no selection.
    picker.select(5);  // beyond the list
    EXPECT_FALSE(picker.selectedRecord());
}

}  // namespace
}  // namespace tz
