// The database file and its spreadsheet form in English: messages as whole
// English sentences, title rows in the interface language, and an import that
// takes a file of either language.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "database/database_csv.h"
#include "database/database_file.h"
#include "platform/csv.h"
#include "tests/support/language.h"
#include "tests/support/temp_dir.h"

namespace tz {
namespace {

// Checks the English wording of the spreadsheet titles and of the import, load and save errors.
// The tests share kList, built through ingredient(), and csvMessage(), which turns a failed import
// into its text for comparison. A test::EnglishTexts object switches the language for its scope,
// so the place of its declaration decides which calls speak English. Locale::german() is passed
// throughout, so the decimal comma stays while the titles change.
IngredientRecord ingredient(std::array<std::string, IngredientRecord::kFieldCount> fields) {
    IngredientRecord record;
    record.fields = std::move(fields);
    return record;
}

// The semicolon in "Hof; Söhne" is also the field separator, so this record survives the round
// trip only because fields are quoted.
const std::vector<IngredientRecord> kList{
    ingredient({"1", "Fischmehle", "LT94", "Müller", "2,95", "40", "70", "9", "0", "650", "0"}),
    ingredient({"2", "Binder", "Weizengluten", "Hof; Söhne", "3,10", "20", "75,5", "1", "12", "520",
                "-1"}),
};

// An import that succeeds yields a marker text, so an unexpected success appears as a mismatch in
// the caller's comparison.
std::string csvMessage(const std::string& bytes) {
    try {
        databaseFromCsv(bytes, Locale::german(), 100);
    } catch (const CsvError& error) {
        return error.what();
    }
    return "(no error)";
}

TEST(DatabaseMessagesEnglish, ExportWritesTitlesOfTheInterfaceLanguageAndImportTakesBoth) {
    const std::string german = databaseToCsv(kList, Locale::german());
    std::string english;
    {
        const test::EnglishTexts inEnglish;
        english = databaseToCsv(kList, Locale::german());
        EXPECT_EQ(databaseFromCsv(german, Locale::german(), 100), kList);
    }
    // The expected text starts inside the first field, so the check does not depend on the bytes
    // in front of ID.
    EXPECT_THAT(german, ::testing::HasSubstr("ID\";\"Gruppe\";\"Beschreibung\";\"Lieferant"));
    EXPECT_THAT(english, ::testing::HasSubstr("ID\";\"Group\";\"Description\";\"Supplier"));
    EXPECT_THAT(english,
                ::testing::HasSubstr("\"Usable%\";\"Prot%\";\"Fat%\";\"Carb%\";\"Density"));
    EXPECT_EQ(databaseFromCsv(english, Locale::german(), 100), kList);
    // Only the title row differs: the records are written alike.
    EXPECT_EQ(german.substr(german.find('\n')), english.substr(english.find('\n')));
}

TEST(DatabaseMessagesEnglish, ImportErrorsNameLineColumnAndTheFilesOwnTitle) {
    const std::string english =
        "ID;Group;Description;Supplier;€ / kg;Usable%;Prot%;Fat%;Carb%;Density;H2O\r\n"
        "1;Binder;Gluten;Hof;3,10;20;75;1;12;x;0\r\n";
    const std::string germanTitles =
        "ID;Gruppe;Beschreibung;Lieferant;€ / kg;Einsatz%;Prot%;Fett%;Khd%;Schüttgw;H2O\r\n";
    const test::EnglishTexts inEnglish;
    EXPECT_EQ(csvMessage(english),
              "CSV file, line 2, column 10 (Density): \"x\" is not a valid number.");
    // Columns count from 1: the gap in "75;;12" is field 8. The title is quoted as the file spells
    // it, Fett%, although English is active.
    EXPECT_EQ(csvMessage(germanTitles + "1;Binder;Gluten;Hof;3,10;20;75;;12;520;0\r\n"),
              "CSV file, line 2, column 8 (Fett%): The field is empty.");
    // This row is also two titles short, but the wrong title in column 8 is what gets reported.
    EXPECT_EQ(csvMessage("ID;Group;Description;Supplier;€ / kg;Usable%;Prot%;Fat;Carb%\r\n"),
              "CSV file, line 1, column 8: \"Fat%\" expected, \"Fat\" found.");
    EXPECT_EQ(csvMessage(germanTitles + "1;Binder\r\n"),
              "CSV file, line 2: 11 fields expected, 2 found.");
    EXPECT_EQ(csvMessage("Name;Preis\r\n"),
              "CSV file, line 1: The title row of the ingredient list is missing; in its place "
              "stands \"Name;Preis\".");
}

TEST(DatabaseMessagesEnglish, LoadAndSaveErrorsSpeakEnglish) {
    const test::TempDir dir;
    dir.write("broken.tdd", "<tandorix><datum>");
    const test::EnglishTexts inEnglish;
    try {
        LoadDatabaseFile(dir.file("broken.tdd"));
        ADD_FAILURE() << "the broken file loaded";
    } catch (const DatabaseLoadError& error) {
        EXPECT_STREQ(error.what(),
                     "Load error: not a valid Tandorix file, or the file is damaged!");
    }
    IngredientDatabase db;
    db.records = kList;
    // Index 1 is reported as row 2, and the control character after the three letters of "Hof" as
    // position 4.
    db.records[1][IngredientRecord::Lieferant] = "Hof\x01";
    try {
        SaveDatabaseFile(db, dir.file("new.tdd"), "01.02.2026");
        ADD_FAILURE() << "the control character was saved";
    } catch (const FileWriteError& error) {
        EXPECT_STREQ(error.what(),
                     "Save error: The field \"Supplier\" in row 2 of the ingredient list contains "
                     "at position 4 a control character (code 1), which a Tandorix file cannot "
                     "store.\r\nSaving is not possible!");
    }
}

}  // namespace
}  // namespace tz
