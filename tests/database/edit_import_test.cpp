// "Import" of the database editor: records under new ids, groups merged by
// the locale's rules ignoring letter case.
#include "database/group_merge.h"
#include "tests/database/edit_fixture.h"

namespace tz::test {
namespace {

using Strings = std::vector<std::string>;

// Drives the editor's import through Button6Click() and checks what it adds to the list already
// shown. importFile() queues a path for the open dialog and presses the button; importGroups()
// first builds a file that has groups but no records. Imported records go behind the existing ones
// under ids from the editor's own counter, while groups pass through mergeGroupLines(), which is
// also tested directly. The last test needs no editor and covers the choice of a collation locale
// from the environment.
class ImportTest : public EditorTest {
protected:
    void importFile(const std::string& path) {
        ui.openAnswers.push_back(path);
        db.Button6Click();
    }
    void importGroups(const Strings& groups) {
        EditorDb content;
        content.groups = groups;
        content.records.clear();
        importFile(write("groups.tdd", content));
    }
};

TEST_F(ImportTest, ImportingTheEditedFileDoublesEveryRecordWithFollowingIds) {
    const std::string file = write("mine.tdd", EditorDb{});
    showWith(file);
    importFile(file);
    EXPECT_EQ(column(IngredientRecord::Id), (Strings{"1", "2", "3", "4", "5", "6"}));
    for (std::size_t i = 0; i < 3; ++i) {
        // Starts at field 1 because the id in field 0 is the one value that must differ between a
        // record and its copy.
        for (int f = 1; f < IngredientRecord::kFieldCount; ++f)
            EXPECT_EQ(db.list().row(i + 3)[f], db.list().row(i)[f]);
    }
    EXPECT_EQ(db.database().idmax, 6);
    EXPECT_EQ(db.database().groups, (Strings{"Binder", "Eier"}));
    EXPECT_EQ(db.lbl_anzahl(), "Anzahl Datensätze: 6");
    EXPECT_TRUE(db.btn_uebernehmenEnabled());
    EXPECT_TRUE(db.link.lstchange);
    EXPECT_EQ(db.Caption, "Datenbank");  // caption and file stay
    EXPECT_EQ(db.editorFile(), file);
    EXPECT_EQ(ui.messages.back(), (RecordedMessage{"Datei mine.tdd wurde erfolgreich importiert!",
                                                   MsgType::Information, MsgButtons::Ok}));
}

TEST_F(ImportTest, AfterAllesLoeschenIdsStartAtOneAndTheFilesCounterIsIgnored) {
    showWith(write("mine.tdd", EditorDb{}));
    ui.answers = {MsgResult::Yes};
    db.Alleslschen1Click();
    EditorDb other;
    // A counter like this stops a normal load with a ConversionError; the import gets by without
    // reading it as a number. Both records carry id 77 and come in as 1 and 2, since deleting
    // everything has reset the editor's counter.
    other.idmax = "kaputt";
    other.datum = "05.05.2025";
    other.records = {{"77", "Binder", "Weizen"}, {"77", "", "Mais", "", "1,20"}};
    importFile(write("other.tdd", other));
    EXPECT_EQ(column(IngredientRecord::Id), (Strings{"1", "2"}));
    EXPECT_EQ(db.database().idmax, 2);
    EXPECT_EQ(db.lbl_datum(), "Datum: 05.05.2025");
    // Missing field elements come in empty.
    EXPECT_EQ(db.list().row(0)[IngredientRecord::Preis], "");
    EXPECT_EQ(db.list().row(1)[IngredientRecord::Preis], "1,20");
    EXPECT_EQ(db.list().row(1)[IngredientRecord::H2o], "");
}

TEST_F(ImportTest, GroupsAreMergedIgnoringCaseNewOnesSortedAtTheEnd) {
    struct Case {
        const char* what;
        Strings before, imported, after;
    } cases[] = {
        {"case ignored", {"Binder", "Eier"}, {"binder"}, {"Binder", "Eier"}},
        {"sorted", {"Binder"}, {"Zeta", "Alpha"}, {"Binder", "Alpha", "Zeta"}},
        {"umlauts fold", {"Äpfel"}, {"äpfel", "ÄPFEL"}, {"Äpfel"}},
        {"umlaut is not its base letter", {"Apfel"}, {"Äpfel"}, {"Apfel", "Äpfel"}},
        {"umlauts sort in the alphabet",
         {},
         {"Zwieback", "Ölsaat", "Mais"},
         {"Mais", "Ölsaat", "Zwieback"}},
        {"twice when missing",
         {"Binder"},
         {"Hanf", "hanf", "Hanf"},
         {"Binder", "Hanf", "hanf", "Hanf"}},
        {"empty line", {"Binder"}, {""}, {"Binder", ""}},
        {"empty line present", {"", "Binder"}, {""}, {"", "Binder"}},
    };
    // Imported lines are compared with the list as it was before the merge, not with each other.
    // That is why "Hanf", "hanf", "Hanf" all arrive when none was present, while "äpfel" and
    // "ÄPFEL" both vanish against an existing "Äpfel".
    for (const Case& c : cases) {
        Strings groups = c.before;
        mergeGroupLines(groups, c.imported, "de_DE");
        EXPECT_EQ(groups, c.after) << c.what;
    }
}

TEST_F(ImportTest, NewGroupsReachTheChoicesAndStandOnTheirOwnLines) {
    showWith(write("mine.tdd", EditorDb{}));
    // The user's last line has no line break after it.
    db.Memo1Change(memoLines("Binder\nEier"));
    // "binder" matches the existing "Binder" and is dropped; the other two are sorted among
    // themselves and then appended.
    importGroups({"Zeta", "binder", "Alpha"});
    EXPECT_EQ(memoText(db.database().groups), "Binder\nEier\nAlpha\nZeta");
    EXPECT_EQ(db.ComboBox1Items(), (Strings{"Binder", "Eier", "Alpha", "Zeta"}));
    EXPECT_TRUE(db.link.lstchange);
}

TEST_F(ImportTest, ABadFileLeavesTheEditorUntouched) {
    showWith(write("mine.tdd", EditorDb{}));
    // The first text is no XML at all; the second is well formed but has a different root element.
    for (const char* bytes : {"kein xml", "<?xml version=\"1.0\"?><mix><datum>x</datum></mix>"}) {
        ui.messages.clear();
        importFile(write("bad.tdd", bytes));
        EXPECT_EQ(texts(), Strings{kLoadErrorText}) << bytes;
        EXPECT_EQ(db.list().rowCount(), 3);
        EXPECT_EQ(db.lbl_datum(), "Datum: 01.02.2026");
        EXPECT_FALSE(db.link.lstchange);
        EXPECT_FALSE(db.btn_uebernehmenEnabled());
    }
    ui.messages.clear();
    // An empty optional stands for a cancelled open dialog, which must end the import without a
    // message.
    ui.openAnswers.push_back(std::nullopt);
    db.Button6Click();
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(ImportTest, SelectionAndOrderStay) {
    showWith(write("mine.tdd", EditorDb{}));
    db.ListView1ColumnClick(2);
    db.ListView1SelectItem(1);
    importFile(write("mine2.tdd", EditorDb{}));
    EXPECT_EQ(db.selectedRow(), 1);
    // Sorting gives Eiklar, Gluten, Vollei, with Gluten selected in row 1. The import then appends
    // Gluten, Vollei, Eiklar in file order, so the sort is not applied again.
    EXPECT_EQ(column(IngredientRecord::Beschreibung),
              (Strings{"Eiklar", "Gluten", "Vollei", "Gluten", "Vollei", "Eiklar"}));
}

TEST(CollationLocale, ComesFromTheEnvironmentWithGermanForPlainC) {
    struct Case {
        const char* lcAll;
        const char* lang;
        const char* expected;
    } cases[] = {{"", "C", "de_DE"},
                 {"", "sv_SE.UTF-8", "sv_SE"},
                 {"fr_FR@euro", "de_DE", "fr_FR"},
                 {"POSIX", "en_US", "de_DE"}};
    const char* savedAll = std::getenv("LC_ALL");
    const char* savedCollate = std::getenv("LC_COLLATE");
    const char* savedLang = std::getenv("LANG");
    // Copied before the environment is changed, because setenv and unsetenv may invalidate the
    // pointers that getenv returned. Afterwards the pointers serve only to tell whether a variable
    // was set.
    const std::string all = savedAll ? savedAll : "", collate = savedCollate ? savedCollate : "",
                      lang = savedLang ? savedLang : "";
    ::unsetenv("LC_COLLATE");
    // An empty LC_ALL gives way to LANG, and a suffix from "." or "@" on is cut off. POSIX in
    // LC_ALL counts as set: it leads to de_DE and does not fall through to en_US in LANG.
    for (const Case& c : cases) {
        ::setenv("LC_ALL", c.lcAll, 1);
        ::setenv("LANG", c.lang, 1);
        EXPECT_EQ(collationLocaleFromEnvironment(), c.expected) << c.lcAll << " " << c.lang;
    }
    // Keeps unset and empty apart, so that later tests in the same process find the environment as
    // it was.
    const auto restore = [](const char* name, bool had, const std::string& value) {
        if (had)
            ::setenv(name, value.c_str(), 1);
        else
            ::unsetenv(name);
    };
    restore("LC_ALL", savedAll != nullptr, all);
    restore("LC_COLLATE", savedCollate != nullptr, collate);
    restore("LANG", savedLang != nullptr, lang);
}

}  // namespace
}  // namespace tz::test
