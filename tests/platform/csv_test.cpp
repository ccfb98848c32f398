// Spreadsheet text: what is quoted on the way out, and what is understood on
// the way in, from our own files and from what spreadsheet programs save.
#include "platform/csv.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

using namespace tz;
using ::testing::HasSubstr;

using ::testing::AllOf;
using ::testing::Property;
using ::testing::Throws;

namespace {

// Pins the CSV code from both sides: the exact bytes writeCsv produces, and the records or errors
// that readCsv, CsvReader and readCsvFile give for a text. The cell helpers are tested apart from
// the quoting, because the apostrophe belongs to a cell's text and the quotes to the file. Tests
// about content go through fieldsOf, which leaves line numbers out; tests about position compare
// those directly. kBom is the UTF-8 byte order mark that written text starts with, even when there
// are no rows.
const std::string kBom = "\xEF\xBB\xBF";

std::vector<CsvRow> fieldsOf(const std::vector<CsvRecord>& records) {
    std::vector<CsvRow> rows;
    for (const CsvRecord& r : records) rows.push_back(r.fields);
    return rows;
}

TEST(CsvWrite, QuotesEveryField) {
    struct Case {
        std::string field;
        std::string written;
    } const cases[] = {
        {"Fischmehl", "\"Fischmehl\""},
        {"12,5", "\"12,5\""},
        {"", "\"\""},
        {"a;b", "\"a;b\""},
        {"a,b\tc", "\"a,b\tc\""},
        {"Zoll \"Sack\"", "\"Zoll \"\"Sack\"\"\""},
        {"zwei\r\nZeilen", "\"zwei\r\nZeilen\""},
        {"nur\nLF", "\"nur\nLF\""},
        {" vorn", "\" vorn\""},
        {"Grüße €", "\"Grüße €\""},
    };
    // The second field shows that the separator and the line break stay outside the quotes: 12,5
    // must come out as the mark, then "12,5";"x" and CRLF.
    for (const Case& c : cases)
        EXPECT_EQ(writeCsv({{c.field, "x"}}), kBom + c.written + ";\"x\"\r\n") << c.field;
    EXPECT_EQ(writeCsv({}), kBom);
    // A row without fields still writes its line break. The reader takes an empty line for no
    // record, so such a row does not survive a round trip.
    EXPECT_EQ(writeCsv({{}, {"a"}}), kBom + "\r\n\"a\"\r\n");
}

TEST(CsvCells, FormulaLikeTextsGetAnApostropheAndComeBackExactly) {
    struct Case {
        std::string text;
        std::string cell;
    } const cases[] = {
        {"=1+2", "'=1+2"},   {"+Extra", "'+Extra"}, {"-Mais", "'-Mais"},     {"@Hof", "'@Hof"},
        {"\tTab", "'\tTab"}, {"\rCR", "'\rCR"},     {"'=schon", "''=schon"}, {"''", "'''"},
        {"'", "'"},          {"'Hof", "'Hof"},      {"Mais=", "Mais="},      {"", ""},
        {" =1", " =1"},
    };
    // Both directions are checked because the apostrophe must be removable without doubt. The text
    // '=schon already looks like a protected cell, so it gets a second apostrophe; written
    // unchanged, it would be read back as =schon. 'Hof needs none, since no formula sign or
    // further apostrophe follows the first.
    for (const Case& c : cases) {
        EXPECT_EQ(csvTextCell(c.text), c.cell) << c.text;
        EXPECT_EQ(csvCellText(c.cell), c.text) << c.cell;
    }
    // Numbers stay numbers; other text in a number column is text.
    const Locale de = Locale::german();
    // A leading sign is kept bare only if the whole text is a number in the given locale. With the
    // German decimal comma -1,5 passes, while -1.5 does not and is protected like any other text.
    EXPECT_EQ(csvNumberCell("-1,5", de), "-1,5");
    EXPECT_EQ(csvNumberCell("+2", de), "+2");
    EXPECT_EQ(csvNumberCell("-", de), "'-");
    EXPECT_EQ(csvNumberCell("=A1", de), "'=A1");
    EXPECT_EQ(csvNumberCell("-1.5", de), "'-1.5");
}

TEST(CsvRead, OtherSeparatorsAndTheGuessFromTheFirstLine) {
    // A separator inside quotes is part of the field, and a semicolon is plain text once another
    // separator is given.
    EXPECT_EQ(fieldsOf(readCsv("a,\"b,c\",d\r\n", ',')), (std::vector<CsvRow>{{"a", "b,c", "d"}}));
    EXPECT_EQ(fieldsOf(readCsv("a\t\"b\tc\"\t;\n", '\t')),
              (std::vector<CsvRow>{{"a", "b\tc", ";"}}));
    struct Case {
        std::string bytes;
        char separator;
    } const cases[] = {
        {"ID;Gruppe;Preis\r\n1,5;2,5\r\n", ';'},
        {kBom + "ID,Gruppe,\"a;b;c\"\r\n", ','},
        {"\r\nID\tGruppe\tPreis,x\n", '\t'},
        {"\"ID\";\"Gruppe\"", ';'},
        {"ID", ';'},
        {"", ';'},
    };
    // Only the first line that is not empty counts, and only outside quotes: the second case has
    // two semicolons, but both are quoted, so the comma wins. In the third, two tabs outweigh one
    // comma. Without any separator the answer is the semicolon.
    for (const Case& c : cases) EXPECT_EQ(guessCsvSeparator(c.bytes), c.separator) << c.bytes;
}

TEST(CsvRead, FieldsBeyondTheBoundAreDroppedWhenEmptyAndNamedOtherwise) {
    // The bound is two fields. The last line would make 1000001 empty fields if all were kept; the
    // second shows that a quoted empty field beyond the bound is dropped too.
    const std::string bytes = "a;b;;;\r\nc;d;\"\";;\r\n" + std::string(1000000, ';') + "\r\n";
    CsvReader reader(bytes, ';', 2);
    CsvRecord record;
    ASSERT_TRUE(reader.next(record));
    EXPECT_EQ(record.fields, (CsvRow{"a", "b"}));
    ASSERT_TRUE(reader.next(record));
    EXPECT_EQ(record.fields, (CsvRow{"c", "d"}));
    ASSERT_TRUE(reader.next(record));
    EXPECT_EQ(record.fields, (CsvRow{"", ""}));
    // A capacity of exactly two shows that the dropped fields were never stored first and cut off
    // afterwards.
    EXPECT_EQ(record.fields.capacity(), 2u);
    EXPECT_FALSE(reader.next(record));
    CsvReader stray("a;b\r\na;b;;Notiz\r\n", ';', 2);
    ASSERT_TRUE(stray.next(record));
    // The error comes only when its line is reached, after the first record was delivered. Columns
    // count from one and include the empty third field, so Notiz is in column 4.
    EXPECT_THAT([&] { stray.next(record); },
                Throws<CsvError>(AllOf(
                    Property(&CsvError::line, 2), Property(&CsvError::column, 4),
                    Property(&CsvError::what, HasSubstr("Neben der Tabelle steht \"Notiz\"")))));
}

TEST(CsvRead, GivesBackWhatWasWritten) {
    // The last row holds three empty fields, written as three quoted pairs, so its line is not
    // empty and it comes back as a record.
    const std::vector<CsvRow> rows{{"ID", "Beschreibung", "Preis"},
                                   {"1", "Mais; gequetscht", "1,20"},
                                   {"2", "\"Rote\" Bete", ""},
                                   {"3", "zwei\r\nZeilen", " 3 "},
                                   {"", "", ""}};
    const std::vector<CsvRecord> read = readCsv(writeCsv(rows));
    EXPECT_EQ(fieldsOf(read), rows);
    // The record after a field with a line break starts one line further down.
    ASSERT_EQ(read.size(), 5u);
    EXPECT_EQ(read[3].line, 4);
    EXPECT_EQ(read[4].line, 6);
}

TEST(CsvRead, UnderstandsWhatSpreadsheetsSave) {
    // UTF-8 without a mark, LF only, a last line without its break.
    EXPECT_EQ(fieldsOf(readCsv("Gruppe;Preis\nÖle;3,50 €\n\"a;b\";\"\"\"x\"\"\"")),
              (std::vector<CsvRow>{{"Gruppe", "Preis"}, {"Öle", "3,50 €"}, {"a;b", "\"x\""}}));
    // windows-1252: ä is E4, € is 80, ß is DF; CRLF; empty lines are no records.
    EXPECT_EQ(fieldsOf(readCsv("K\xE4se;5 \x80\r\n\r\nStra\xDF"
                               "e;\"x;y\"\r\n")),
              (std::vector<CsvRow>{{"Käse", "5 €"}, {"Straße", "x;y"}}));
    // The mark is dropped, not read into the first field.
    EXPECT_EQ(fieldsOf(readCsv(kBom + "ID;x\r\n")), (std::vector<CsvRow>{{"ID", "x"}}));
    // Trailing empty fields count.
    EXPECT_EQ(fieldsOf(readCsv("a;;\r\n")), (std::vector<CsvRow>{{"a", "", ""}}));
}

TEST(CsvRead, RefusesBrokenQuotingAndNamesTheLine) {
    struct Case {
        std::string bytes;
        int line;
    } const cases[] = {
        {"a;b\r\nc;\"offen\r\nweiter\r\n", 2},
        {"a;b\r\nc;d\r\n\"zu\"x;e\r\n", 3},
        {"a;b\"c\r\n", 1},
        {"a\nb\n\n\"x\" ;y\n", 4},
    };
    for (const Case& c : cases) {
        EXPECT_THAT([&] { readCsv(c.bytes); },
                    Throws<CsvError>(AllOf(
                        Property(&CsvError::line, c.line),
                        Property(&CsvError::what, HasSubstr("Zeile " + std::to_string(c.line))))))
            << c.bytes;
    }
}

TEST(CsvRead, RefusesOversizedInputBeforeParsing) {
    // One byte over the limit and otherwise a valid single field, so only the size can be the
    // cause of the refusal.
    const std::string big(kCsvMaxBytes + 1, 'a');
    EXPECT_THROW(readCsv(big), CsvError);
    test::TempDir dir;
    dir.write("big.csv", big);
    EXPECT_THROW(readCsvFile(dir.file("big.csv")), CsvError);
    EXPECT_THROW(readCsvFile(dir.file("fehlt.csv")), FileReadError);
    EXPECT_THROW(readCsvFile(dir.path()), FileReadError);
}

TEST(Utf8, TellsWellFormedFromOtherBytes) {
    struct Case {
        std::string bytes;
        bool valid;
    } const cases[] = {
        {"plain", true},         {"\xC3\xA4", true},
        {"\xE2\x82\xAC", true},  {"\xF0\x9F\x90\x9F", true},
        {"\xE4", false},         {"\xC3", false},
        {"\xC0\xAF", false},     {"\xE0\x80\xAF", false},
        {"\xED\xA0\x80", false}, {"\xF4\x90\x80\x80", false},
        {"\xE2\x82", false},     {"\x80", false},
    };
    // Lead and continuation bytes alone do not decide: overlong forms, surrogate halves and values
    // above U+10FFFF are refused although their byte pattern looks regular.
    for (const Case& c : cases)
        EXPECT_EQ(isValidUtf8(c.bytes), c.valid) << testing::PrintToString(c.bytes);
    // Byte 81 has no character in windows-1252 and becomes the code point of the same number, so
    // no input byte is lost.
    EXPECT_EQ(windows1252ToUtf8("\x80\x81\x9F\xA0\xFF"), "€\xC2\x81Ÿ\xC2\xA0ÿ");
}

}  // namespace
