// What the editor's CSV import takes and refuses: texts that spreadsheets would
// turn into formulas, fields the inputs would not take, other separators,
// characters a database file cannot hold.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "database/database_csv.h"
#include "tests/database/edit_fixture.h"

namespace tz::test {
namespace {

using ::testing::HasSubstr;
using Strings = std::vector<std::string>;
using namespace std::string_literals;

const std::string kTitleRow =
    "ID;Gruppe;Beschreibung;Lieferant;€ / kg;Einsatz%;Prot%;Fett%;Khd%;Schüttgw;H2O\r\n";

class CsvImportTest : public EditorTest {
protected:
    // Every test starts with the editor showing a file of three records, Gluten, Vollei and
    // Eiklar; the row counts below build on that 3.
    CsvImportTest() { showWith(write("Datenbank/a.tdd", EditorDb{})); }
    // The file name is queued before the click, because the save dialog is answered during the
    // call. Returns the bytes as written, so quotes and line ends can be checked.
    std::string exportTo(const std::string& name) {
        ui.saveAnswers.push_back(dir.file(name));
        db.ExportCSV1Click();
        return TempDir::read(dir.file(name));
    }
    // Clears the messages first, so messages[0] belongs to this import. Progress figures and list
    // contents are left alone and add up over several imports in one test.
    void importBytes(const std::string& bytes) {
        ui.messages.clear();
        ui.openAnswers.push_back(write("tabelle.csv", bytes));
        db.ImportCSV1Click();
    }
    // The editor still shows the three records of its file, unchanged.
    void expectNothingImported(const std::string& what) {
        EXPECT_EQ(db.list().rowCount(), 3) << what;
        EXPECT_EQ(db.database().idmax, 3) << what;
        EXPECT_FALSE(db.link.lstchange) << what;
        // Ends this helper only; the calling test goes on. The callers index messages[0] right
        // after it.
        ASSERT_EQ(ui.messages.size(), 1u) << what;
        EXPECT_EQ(ui.messages[0].type, MsgType::Error) << what;
        EXPECT_THAT(ui.messages[0].text, HasSubstr("nichts wurde übernommen")) << what;
    }
    // Imported records are added at the end, so this is the last record of the latest import.
    IngredientRecord lastRow() const { return db.list().row(db.list().rowCount() - 1); }
};

TEST_F(CsvImportTest, FormulaLikeTextsAreWrittenAsTextAndComeBackExactly) {
    // Texts starting with =, + or @ must get an apostrophe in the CSV. "-1,5" and "-0" also start
    // with a sign but stand in number fields and must stay bare.
    const IngredientRecord tricky{
        "4",    "+Extra", "=HYPERLINK(\"http://example.invalid\";\"klick\")",
        "@Hof", "-1,5",   "10",
        "0",    "0",      "0",
        "0",    "-0"};
    // "'=schon geschützt" has an apostrophe of its own, as has the lone "'" in the next record.
    // The import must tell these from the one the export puts in front, or the text comes back a
    // character short.
    const IngredientRecord more{
        "5", "'=schon geschützt", "-Mais", "\tTab", "2", "3", "4,5", "6", "7", "8", "9"};
    const IngredientRecord carriage{"6", "'", "\rWagen", "'Hof", "1", "1", "1", "1", "1", "1", "1"};
    db.list().appendWithNewIds({tricky, more, carriage});
    const std::string csv = exportTo("formeln.csv");
    EXPECT_THAT(csv, HasSubstr("'=HYPERLINK("));
    EXPECT_THAT(csv, HasSubstr("'+Extra"));
    EXPECT_THAT(csv, HasSubstr("'@Hof"));
    EXPECT_THAT(csv, HasSubstr("'-Mais"));
    EXPECT_THAT(csv, HasSubstr("'\tTab"));
    EXPECT_THAT(csv, HasSubstr("'\rWagen"));
    // Numbers stay numbers.
    EXPECT_THAT(csv, ::testing::Not(HasSubstr("'-1,5")));
    EXPECT_THAT(csv, ::testing::Not(HasSubstr("'-0")));

    // Confirms the deletion that follows. The list must be emptied first: the CSV holds all 6
    // rows, 3 of the file and 3 added, so a total of 6 afterwards shows that everything came from
    // the import.
    ui.answers = {MsgResult::Yes};
    db.Alleslschen1Click();
    importBytes(csv);
    ASSERT_EQ(db.list().rowCount(), 6) << ui.messages.back().text;
    // Rows 0 to 2 are the file's own records; 3, 4 and 5 are the added ones in the order they were
    // appended.
    for (int row = 3; row < 6; ++row) {
        const IngredientRecord& expected = row == 3 ? tricky : row == 4 ? more : carriage;
        // Starts at 1 because field 0 is the ID, which the list gives out itself.
        for (int f = 1; f < IngredientRecord::kFieldCount; ++f)
            EXPECT_EQ(db.list().row(row)[f], expected[f]) << row << " " << f;
    }
}

TEST_F(CsvImportTest, ASpreadsheetsRoundTripGivesBackTheOriginalText) {
    // Whether the spreadsheet keeps the apostrophe in the cell or takes it as
    // the mark of a text cell, the text arrives as it was.
    for (const char* cell : {"'=1+2", "=1+2"}) {
        importBytes(kTitleRow + "1;Binder;" + cell + ";Hof;1;1;1;1;1;1;1\r\n");
        // Checked before lastRow, which after a refused import would show an older record.
        ASSERT_EQ(ui.messages.back().type, MsgType::Information) << ui.messages.back().text;
        EXPECT_EQ(lastRow()[IngredientRecord::Beschreibung], "=1+2") << cell;
    }
}

TEST_F(CsvImportTest, EveryFieldIsWrittenInQuotesAndTheImportTakesBoth) {
    const std::string csv = exportTo("liste.csv");
    EXPECT_THAT(csv, HasSubstr("\"ID\";\"Gruppe\";\"Beschreibung\""));
    EXPECT_THAT(csv, HasSubstr("\r\n\"1\";\"Binder\";\"Gluten\";\"Mühle\";\"3,50\";\"10\";\"75\";"
                               "\"1,5\";\"10\";\"0,6\";\"0\"\r\n"));
    importBytes(csv);
    // The exported list is imported on top of itself: 3 + 3 = 6. The last row is then the copy of
    // Eiklar.
    EXPECT_EQ(db.list().rowCount(), 6);
    EXPECT_EQ(lastRow()[IngredientRecord::Kohlenhydr], "5");
    // The same layout without quotes; one more record makes 7.
    importBytes(kTitleRow + "1;Binder;Weizen;Hof;1,5;10;12;2;70;0,7;5\r\n");
    EXPECT_EQ(db.list().rowCount(), 7);
    EXPECT_EQ(lastRow()[IngredientRecord::Preis], "1,5");
}

TEST_F(CsvImportTest, ABadFieldNamesLineAndColumnAndImportsNothing) {
    struct Case {
        // A std::string and not a char pointer, because one row contains a null byte, at which a
        // plain C string would end.
        std::string row;
        std::string where;
    } const cases[] = {
        {"1;Binder;Weizen;Hof;1.234,5;10;12;2;70;0,7;5", "Zeile 3, Spalte 5 (€ / kg)"},
        {"1;Binder;Weizen;Hof;1,5;10;abc;2;70;0,7;5", "Zeile 3, Spalte 7 (Prot%)"},
        {"1;Binder;Weizen;Hof;1,5;10;12;;70;0,7;5", "Zeile 3, Spalte 8 (Fett%)"},
        {"1;Binder;Weizen;Hof;1,5;10;12;2;70;0,7;", "Zeile 3, Spalte 11 (H2O)"},
        {"1;Binder;Weizen;Hof;1,5;10;12;2;70;2,10 €;5", "Zeile 3, Spalte 10 (Schüttgw)"},
        {"eins;Binder;Weizen;Hof;1,5;10;12;2;70;0,7;5", "Zeile 3, Spalte 1 (ID)"},
        {"1;Binder;\"Ei\x01\x02\x0f; pulver\";Hof;1;1;1;1;1;1;1",
         "Zeile 3, Spalte 3 (Beschreibung)"},
        {"1;Bin\0der;Ei;Hof;1;1;1;1;1;1;1"s, "Zeile 3, Spalte 2 (Gruppe)"},
        {"1;Binder;Ei;Hof\x1b;1;1;1;1;1;1;1", "Zeile 3, Spalte 4 (Lieferant)"},
        {"1;Binder;Weizen;Hof;1,5;10;12;2;70;0,7", "Zeile 3: 11 Felder erwartet, 10 gefunden."},
    };
    for (const Case& c : cases) {
        importBytes(kTitleRow + "1;Binder;Mais;Hof;1;1;1;1;1;1;1\r\n" + c.row + "\r\n");
        expectNothingImported(c.where);
        EXPECT_THAT(ui.messages[0].text, HasSubstr(c.where)) << ui.messages[0].text;
    }
    // What the message says of the field.
    importBytes(kTitleRow + "1;Binder;Weizen;Hof;1.234,5;10;12;2;70;0,7;5\r\n");
    // The point of "1.234,5" is not accepted as a thousands separator; the comma is the decimal
    // sign.
    EXPECT_THAT(ui.messages[0].text, HasSubstr("\"1.234,5\" ist keine gültige Zahl"));
    importBytes(kTitleRow + "1;Binder;Weizen;Hof;1,5;10;12;;70;0,7;5\r\n");
    EXPECT_THAT(ui.messages[0].text, HasSubstr("Das Feld ist leer"));
    importBytes(kTitleRow + "1;Binder;\"Ei\x01\";Hof;1;1;1;1;1;1;1\r\n");
    EXPECT_THAT(ui.messages[0].text, HasSubstr("Steuerzeichen"));
}

TEST_F(CsvImportTest, EmptyRowsAreSkippedAndAFileWithoutRecordsSaysSo) {
    // Ten semicolons make eleven empty fields. Such rows stand here before the title row, between
    // the records and at the end, together with one blank line, and none of them may become a
    // record or stop the import.
    importBytes(";;;;;;;;;;\r\n" + kTitleRow + "1;Binder;Mais;Hof;1;1;1;1;1;1;1\r\n;;;;;;;;;;\r\n" +
                "\r\n2;Binder;Hafer;Hof;1;1;1;1;1;1;1\r\n;;;;;;;;;;\r\n");
    // The imported records follow the file's three in the order of the CSV.
    EXPECT_EQ(column(IngredientRecord::Beschreibung),
              (Strings{"Gluten", "Vollei", "Eiklar", "Mais", "Hafer"}));
    for (const std::string& bytes : {kTitleRow, kTitleRow + ";;;;;;;;;;\r\n;;;;;;;;;;\r\n"}) {
        ui.answers = {MsgResult::Yes};
        // Shows the three-record file afresh, since the import above left five rows and
        // expectNothingImported counts on three.
        showWith(write("Datenbank/a.tdd", EditorDb{}));
        importBytes(bytes);
        expectNothingImported(bytes);
        EXPECT_THAT(ui.messages[0].text, HasSubstr("keine Zutaten")) << ui.messages[0].text;
    }
}

TEST_F(CsvImportTest, CommaAndTabSeparatedFilesImportAsWell) {
    // With the comma as separator, the decimal numbers and the text with a comma have to be
    // quoted.
    const std::string comma =
        "ID,Gruppe,Beschreibung,Lieferant,€ / kg,Einsatz%,Prot%,Fett%,Khd%,Schüttgw,H2O\r\n"
        "7,Binder,\"Mais, gelb\",Hof,\"1,5\",10,12,2,70,\"0,7\",5\r\n";
    // The tab version ends its lines with a bare line feed and needs no quotes, as no field holds
    // a tab.
    const std::string tab =
        "ID\tGruppe\tBeschreibung\tLieferant\t€ / kg\tEinsatz%\tProt%\tFett%\tKhd%\tSchüttgw\tH2O\n"
        "7\tBinder\tMais, gelb\tHof\t1,5\t10\t12\t2\t70\t0,7\t5\n";
    for (const std::string& bytes : {comma, tab}) {
        showWith(write("Datenbank/a.tdd", EditorDb{}));
        importBytes(bytes);
        ASSERT_EQ(ui.messages.back().type, MsgType::Information) << ui.messages.back().text;
        // The 7 in the file is not kept: the highest ID in the list is 3, so the new record
        // becomes 4.
        EXPECT_EQ(lastRow(), (IngredientRecord{"4", "Binder", "Mais, gelb", "Hof", "1,5", "10",
                                               "12", "2", "70", "0,7", "5"}));
    }
}

TEST_F(CsvImportTest, WhatStandsWhereTheTitleRowShouldBeIsNamed) {
    struct Case {
        std::string bytes;
        // The message has to name the place and quote the text found there, so that the user can
        // find the cell in the spreadsheet.
        std::string said;
    } const cases[] = {
        // A stray cell beside the title row, one above the table, a renamed title.
        {"ID;Gruppe;Beschreibung;Lieferant;€ / kg;Einsatz%;Prot%;Fett%;Khd%;Schüttgw;H2O;Notiz\r\n",
         "Zeile 1, Spalte 12: Neben der Tabelle steht \"Notiz\""},
        {"Meine Liste;;;;;;;;;;\r\n" + kTitleRow,
         "Zeile 1: Die Titelzeile der Zutatenliste fehlt; "
         "dort steht \"Meine Liste\""},
        {"ID;Gruppe;Beschreibung;Lieferant;Preis;Einsatz%;Prot%;Fett%;Khd%;Schüttgw;H2O\r\n",
         "Zeile 1, Spalte 5: \"€ / kg\" erwartet, \"Preis\" gefunden"},
    };
    for (const Case& c : cases) {
        // The record added here is sound, so the refusal can only come from the title row or what
        // stands above it.
        importBytes(c.bytes + "1;Binder;Mais;Hof;1;1;1;1;1;1;1\r\n");
        expectNothingImported(c.said);
        EXPECT_THAT(ui.messages[0].text, HasSubstr(c.said)) << ui.messages[0].text;
    }
    // A stray cell beside a record is named too; empty cells beside it are nothing.
    importBytes(kTitleRow + "1;Binder;Mais;Hof;1;1;1;1;1;1;1;;;x\r\n");
    // Three semicolons after the eleventh field open columns 12, 13 and 14. The first two are
    // empty, so the message must point at 14.
    expectNothingImported("beside a record");
    EXPECT_THAT(ui.messages[0].text,
                HasSubstr("Zeile 2, Spalte 14: Neben der Tabelle steht \"x\""));
    // The same three extra columns, all empty this time: the record is taken, 3 + 1 = 4.
    importBytes(kTitleRow + "1;Binder;Mais;Hof;1;1;1;1;1;1;1;;;\r\n");
    EXPECT_EQ(db.list().rowCount(), 4) << ui.messages.back().text;
}

TEST_F(CsvImportTest, NoImportTakesTheListPastWhatADatabaseFileHolds) {
    // Lowers the limit so that a few rows reach it. The editor already holds 3 records, which
    // leaves room for 2.
    db.maxRecords = 5;
    const std::string row = "1;Binder;Mais;Hof;1;1;1;1;1;1;1\r\n";
    importBytes(kTitleRow + row + row + row);
    expectNothingImported("one too many");
    EXPECT_THAT(ui.messages[0].text, HasSubstr("Zeile 4: Die Liste hätte damit mehr als"));
    // 3 + 2 = 5 reaches the limit exactly, which is still allowed.
    importBytes(kTitleRow + row + row);
    EXPECT_EQ(db.list().rowCount(), 5) << ui.messages.back().text;
    importBytes(kTitleRow + row);
    EXPECT_EQ(db.list().rowCount(), 5);
    EXPECT_THAT(ui.messages.back().text, HasSubstr("Zeile 2: Die Liste hätte damit mehr als"));
}

TEST_F(CsvImportTest, ALargeImportShowsItsProgressAndEndsIt) {
    std::string bytes = kTitleRow;
    for (int i = 0; i < 5000; ++i) bytes += "1;Binder;Mais;Hof;1;1;1;1;1;1;1\r\n";
    importBytes(bytes);
    EXPECT_EQ(db.list().rowCount(), 5003);
    // A lower bound, so the test does not depend on how often progress is reported; is_sorted
    // below lets a figure repeat but not fall.
    EXPECT_GE(ui.progressPercents.size(), 3u);
    EXPECT_TRUE(std::is_sorted(ui.progressPercents.begin(), ui.progressPercents.end()));
    EXPECT_EQ(ui.progressDoneCount, 2);  // the load when shown, then the import
    importBytes(kTitleRow + "1;Binder;Mais\r\n");
    EXPECT_EQ(ui.progressDoneCount, 3);  // ended after a refusal too
}

TEST_F(CsvImportTest, TheEditorsFieldsRefuseWhatADatabaseFileCannotHold) {
    db.btn_neuClick();
    // Set directly on the field, as pasted text might arrive, with a control character in the
    // middle.
    db.edt_beschreibung().text = "Ei\x01pulver";
    db.btn_uebernehmenClick();
    EXPECT_EQ(db.list().rowCount(), 3);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].type, MsgType::Error);
    EXPECT_THAT(ui.messages[0].text, HasSubstr("\"Beschreibung\""));
    EXPECT_THAT(ui.messages[0].text, HasSubstr("Steuerzeichen"));
    // A selected row keeps its texts.
    db.ListView1SelectItem(0);
    // The s suffix keeps the null byte in the string. Had the text been cut off there, a valid
    // "3,5" would have been left and the row's "3,50" would have changed.
    db.edt_preis().text = "3,5\0"s;
    db.btn_uebernehmenClick();
    EXPECT_EQ(db.list().row(0)[IngredientRecord::Preis], "3,50");
    // The editor names the field "Preis/kg", not by its CSV title "€ / kg".
    EXPECT_THAT(ui.messages.back().text, HasSubstr("\"Preis/kg\""));
    // Tabs and line breaks a file holds are no fault.
    db.edt_beschreibung().text = "Ei\tpulver\r\nfein";
    // The refused text is still in the price field, so it has to be replaced before the row can be
    // taken over.
    db.edt_preis().text = "3,50";
    db.btn_uebernehmenClick();
    EXPECT_EQ(db.list().row(0)[IngredientRecord::Beschreibung], "Ei\tpulver\r\nfein");
    // One message for each of the two refusals above; taking over the tab and the line break adds
    // none.
    EXPECT_EQ(ui.messages.size(), 2u);
}

}  // namespace
}  // namespace tz::test
