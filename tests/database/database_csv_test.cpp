// The ingredient list to and from spreadsheet files in the database editor.
#include "database/database_csv.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>

#include "platform/csv.h"
#include "platform/files.h"
#include "tests/database/edit_fixture.h"
#include "tests/support/full_disk.h"

namespace tz::test {
namespace {

using ::testing::HasSubstr;

const std::string kTitles =
    "ID;Gruppe;Beschreibung;Lieferant;€ / kg;Einsatz%;Prot%;Fett%;Khd%;Schüttgw;H2O\r\n";

class DatabaseCsvTest : public EditorTest {
protected:
    // The answer has to be queued before the click, because the handler asks for the file name
    // while it runs. The raw bytes come back, so callers can compare byte order mark and line ends
    // too.
    std::string exportTo(const std::string& name) {
        ui.saveAnswers.push_back(dir.file(name));
        db.ExportCSV1Click();
        return TempDir::read(dir.file(name));
    }
    // Takes a full path, unlike exportTo, which takes a name inside the test folder.
    void importFrom(const std::string& path) {
        ui.openAnswers.push_back(path);
        db.ImportCSV1Click();
    }
};

TEST_F(DatabaseCsvTest, ExportImportIntoAnEmptyDatabaseAndExportAgainGivesTheSameBytes) {
    EditorDb tricky;
    // The added row holds what a CSV writer can get wrong: the separator inside a text, quotes,
    // umlauts, decimal commas and a negative number. It follows the three records EditorDb starts
    // with, hence id 4.
    tricky.records.push_back({"4", "Öle", "Hanföl; kaltgepresst", "\"Müller\" und Söhne", "12,90",
                              "5", "0", "99,5", "0", "0,9", "-1"});
    showWith(write("Datenbank/a.tdd", tricky));
    const std::string first = exportTo("liste.csv");
    EXPECT_EQ(first.substr(0, 3), "\xEF\xBB\xBF");
    // Quotes inside a text are doubled within the quoted field, and a text with a semicolon stays
    // one field.
    EXPECT_THAT(first,
                HasSubstr("\r\n\"4\";\"Öle\";\"Hanföl; kaltgepresst\";\"\"\"Müller\"\" "
                          "und Söhne\";\"12,90\";\"5\";\"0\";\"99,5\";\"0\";\"0,9\";\"-1\"\r\n"));

    EditorDb empty;
    // With idmax 0 and no records the import numbers from 1, which gives the four rows the ids
    // they were exported with. The byte comparison at the end depends on that.
    empty.idmax = "0";
    empty.records.clear();
    showWith(write("Datenbank/leer.tdd", empty));
    importFrom(dir.file("liste.csv"));
    EXPECT_EQ(column(IngredientRecord::Id), (std::vector<std::string>{"1", "2", "3", "4"}));
    EXPECT_EQ(db.database().idmax, 4);
    EXPECT_TRUE(db.link.lstchange);
    EXPECT_EQ(ui.messages.back().text, "Datei liste.csv wurde erfolgreich importiert!");
    EXPECT_EQ(exportTo("wieder.csv"), first);
}

TEST_F(DatabaseCsvTest, ImportsWhatASpreadsheetSavesUnderNewIdsAndAddsMissingGroups) {
    // Saved by a spreadsheet: no mark, ids of another database, a quoted ';'
    // and a quoted line break; once as UTF-8 and once as windows-1252.
    const std::string utf8 = kTitles +
                             "17;Süßes;Zuckerrübensirup €;\"Hof; Nord\";2,10;10;0;0;80;1,4;100\r\n"
                             "99;Binder;\"Ei\r\npulver\";Hof;9,50;5;45;40;5;0,5;0\r\n";
    std::string cp1252;
    // The literal is split after some hex escapes because an escape swallows every hex digit that
    // follows: an "e" directly after \xDF or a "b" after \xFC would become part of the number.
    cp1252 =
        "ID;Gruppe;Beschreibung;Lieferant;\x80 / kg;Einsatz%;Prot%;Fett%;Khd%;Sch\xFCttgw;H2O\r\n"
        "17;S\xFC\xDF"
        "es;Zuckerr\xFC"
        "bensirup \x80;\"Hof; Nord\";2,10;10;0;0;80;1,4;100\r\n"
        "99;Binder;\"Ei\r\npulver\";Hof;9,50;5;45;40;5;0,5;0\r\n";
    for (const std::string& bytes : {utf8, cp1252}) {
        // Reloading the database in each round makes the second encoding start from three records
        // again, not from the first import's result.
        showWith(write("Datenbank/a.tdd", EditorDb{}));
        importFrom(write("tabelle.csv", bytes));
        // The table's ids 17 and 99 are dropped; numbering goes on from idmax 3, so the rows
        // become 4 and 5.
        EXPECT_EQ(column(IngredientRecord::Id),
                  (std::vector<std::string>{"1", "2", "3", "4", "5"}));
        EXPECT_EQ(db.list().row(3)[IngredientRecord::Gruppe], "Süßes");
        EXPECT_EQ(db.list().row(3)[IngredientRecord::Lieferant], "Hof; Nord");
        EXPECT_EQ(db.list().row(3)[IngredientRecord::Beschreibung], "Zuckerrübensirup €");
        EXPECT_EQ(db.list().row(3)[IngredientRecord::Preis], "2,10");
        EXPECT_EQ(db.list().row(4)[IngredientRecord::Beschreibung], "Ei\r\npulver");
        // Süßes is new and gets added; Binder is named by the table as well but stands in the list
        // once.
        EXPECT_EQ(db.database().groups, (std::vector<std::string>{"Binder", "Eier", "Süßes"}));
    }
}

TEST_F(DatabaseCsvTest, ABadLineImportsNothingAndNamesTheLine) {
    struct Case {
        std::string bytes;
        std::string line;
    } const cases[] = {
        {kTitles + "1;A;B;C;1;1;1;1;1;1;1\r\n2;A;B;C;1;1;1;1;1;1\r\n", "Zeile 3"},
        {kTitles + "1;A;B;C;1;1;1;1;1;1;1\r\n\r\n2;A;\"B;C;1;1;1;1;1;1;1\r\n", "Zeile 4"},
        {"1;A;B;C;1;1;1;1;1;1;1\r\n", "Zeile 1"},
        {"", "Zeile 1"},
    };
    for (const Case& c : cases) {
        showWith(write("Datenbank/a.tdd", EditorDb{}));
        ui.messages.clear();
        importFrom(write("kaputt.csv", c.bytes));
        // The first two tables hold a good row before the bad one, so an unchanged count shows
        // that rows are not taken over one by one.
        EXPECT_EQ(db.list().rowCount(), 3) << c.line;
        EXPECT_EQ(db.database().idmax, 3) << c.line;
        EXPECT_FALSE(db.link.lstchange) << c.line;
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].type, MsgType::Error);
        EXPECT_THAT(ui.messages[0].text, HasSubstr("nichts wurde übernommen")) << c.line;
        EXPECT_THAT(ui.messages[0].text, HasSubstr(c.line)) << ui.messages[0].text;
    }
}

TEST_F(DatabaseCsvTest, CancelledDialogsDoNothing) {
    showWith(write("Datenbank/a.tdd", EditorDb{}));
    // No answer is queued for either dialog, which stands for the user cancelling.
    db.ExportCSV1Click();
    db.ImportCSV1Click();
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(db.list().rowCount(), 3);
    // A cancelled dialog is still recorded, so its filter and default extension can be checked.
    ASSERT_EQ(ui.openRequests.size(), 1u);
    EXPECT_EQ(ui.openRequests[0].filter, "CSV-Datei (*.csv)|*.csv");
    EXPECT_EQ(ui.saveRequests[0].defaultExt, "csv");
}

TEST_F(DatabaseCsvTest, AFailedExportIsReportedAndLeavesTheOldFile) {
    showWith(write("Datenbank/a.tdd", EditorDb{}));
    write("liste.csv", "alt");
    {
        // The block ends the full-disk state before the old file is read back.
        FullDisk full;
        ui.saveAnswers.push_back(dir.file("liste.csv"));
        EXPECT_THROW(db.ExportCSV1Click(), FileWriteError);
    }
    EXPECT_EQ(TempDir::read(dir.file("liste.csv")), "alt");
    // A target whose folder is a regular file.
    ui.saveAnswers.push_back(dir.file("liste.csv/neu.csv"));
    EXPECT_THROW(db.ExportCSV1Click(), FileWriteError);
    // The iterator does not descend, so the database inside the Datenbank folder is not counted.
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.fsPath()))
        files += entry.is_regular_file();
    EXPECT_EQ(files, 2u);  // options.ini and the old file, no temporary left
    // The success message may only come after the write, so neither failed export can have shown
    // it.
    EXPECT_TRUE(std::none_of(ui.messages.begin(), ui.messages.end(), [](const RecordedMessage& m) {
        return m.type == MsgType::Information && m.text.find("exportiert") != std::string::npos;
    }));
}

}  // namespace
}  // namespace tz::test
