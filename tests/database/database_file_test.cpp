/*
 * Pins down how an ingredient database is written to its XML file and read back: the exact bytes
 * of a save, the leniency of the reader and the refusals on both sides. Most tests put bytes into
 * a temporary folder and compare what LoadDatabaseFile returns, or save with SaveDatabaseFile and
 * look at the raw file. Failures are told apart by type: WrongRootError for another root element,
 * DatabaseLoadError for unreadable input, and FileWriteError for a save, which must leave the old
 * file as it was. The later tests send the same files through LoadPickerDocument, because both
 * readers have to agree.
 */
#include "database/database_file.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "picker/picker_document.h"
#include "tests/support/default_groups.h"
#include "tests/support/temp_dir.h"

namespace tz {
namespace {

using ::testing::_;
using ::testing::AllOf;
using ::testing::Not;
using ::testing::Property;
using ::testing::StrEq;
using ::testing::Throws;
using ::testing::WhenDynamicCastTo;

namespace fs = std::filesystem;

// The load error with its message, and not the wrong root (which the caller
// answers differently).
auto IsLoadErrorNotWrongRoot(const std::string& message) {
    // The dynamic cast looks at the real type of the thrown object, so a WrongRootError caught as
    // a DatabaseLoadError fails the match even if its message is the expected one.
    return Throws<DatabaseLoadError>(AllOf(Property(&DatabaseLoadError::what, StrEq(message)),
                                           Not(WhenDynamicCastTo<const WrongRootError&>(_))));
}

// GoogleTest builds a new fixture for each test, so each starts with an empty folder of its own.
// The test that counts directory entries after a save relies on this.
class DatabaseFileTest : public ::testing::Test {
protected:
    std::string path(const std::string& name) const { return (dir_ / name).string(); }

    std::string writeFixture(const std::string& bytes, const std::string& name = "f.tdd") const {
        // Binary mode keeps line breaks and non-ASCII bytes as given. The stream is a temporary
        // that closes at the end of the statement, so the file is complete before its path is
        // returned, and an existing file of that name is replaced.
        std::ofstream(path(name), std::ios::binary) << bytes;
        return path(name);
    }

    static std::string readBytes(const std::string& p) { return test::TempDir::read(p); }

    test::TempDir temp_;
    // Refers into temp_, which therefore has to stay declared before it: members are initialised
    // in the order of their declaration.
    const fs::path& dir_ = temp_.fsPath();
};

// Fills the fields from the front in column order and leaves the rest empty, so {"1"} is a record
// with only an id. The list must not be longer than the eleven fields of a record.
IngredientRecord makeRecord(std::vector<std::string> values) {
    IngredientRecord r;
    for (std::size_t i = 0; i < values.size(); ++i) r.fields[i] = values[i];
    return r;
}

const char* const kLatin1Decl = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>";

TEST_F(DatabaseFileTest, SavedFileLoadsBackUnchanged) {
    IngredientDatabase db;
    db.idmax = 42;
    // Blank group lines and their positions belong to the data and must survive; the ampersand and
    // angle brackets have to be escaped on the way out.
    db.groups = {"Binder", "", "Milcheiweißprodukte", "", "Attraktoren & Co <neu>"};
    // The ids are deliberately irregular: 7 occurs twice and 99 lies above the idmax of 42, yet
    // nothing is renumbered. The texts cover blanks at the edges, characters outside Latin-1, one
    // beyond U+FFFF, and a CRLF. An XML parser turns a raw CRLF into a single line feed, so the
    // pair only comes back if the carriage return was written as a character reference.
    db.records = {
        makeRecord({"7", "Binder", "Eiklar \"fein\"", "Müller & Söhne", "12,50", "10", "80", "0,2",
                    "5", "0,45", "100"}),
        makeRecord({"3", "", "", "", "", "", "", "", "", "", ""}),
        makeRecord({"99", "Fischmehle", "Lachsmehl 5 € ≥ Ω", "  Nord  ", "3", "30", "70,5", "12",
                    "0", "0,6", "20"}),
        makeRecord({"7", "Eier", "Zeile1\r\nZeile2\tTab \xF0\x9D\x84\x9E", "x", "1", "2", "3", "4",
                    "5", "6", "7"}),
    };
    SaveDatabaseFile(db, path("rt.tdd"), "15.12.2026");

    const DatabaseContents back = LoadDatabaseFile(path("rt.tdd"));
    EXPECT_EQ(back.datum, "15.12.2026");
    // The number saved as 42 comes back as text, because the reader hands over idmax as it stands
    // in the file.
    EXPECT_EQ(back.idmax, "42");
    EXPECT_EQ(back.groups, db.groups);
    EXPECT_EQ(back.records, db.records);
}

TEST_F(DatabaseFileTest, SavedBytesAreLatin1WithoutIndentation) {
    IngredientDatabase db;
    db.idmax = 1;
    db.groups = {"Gewürze"};
    db.records = {
        makeRecord({"1", "Gewürze", "Preis in €", "", "0", "0", "0", "0", "0", "0", "0"})};
    SaveDatabaseFile(db, path("out.tdd"), "01.02.2026");

    const std::string bytes = readBytes(path("out.tdd"));
    // rfind with position 0 can match only at the start, which makes it a prefix test.
    EXPECT_EQ(bytes.rfind(kLatin1Decl, 0), 0u) << bytes;
    EXPECT_EQ(bytes.find("standalone"), std::string::npos);
    // Cutting at the root element keeps the comparison free of whatever separates it from the
    // declaration.
    const std::string body = bytes.substr(bytes.find("<tandorix>"));
    // The letter ü exists in Latin-1 and becomes the single byte FC, in the element name as well
    // as in the text. The euro sign, U+20AC, does not and becomes the decimal reference 8364. The
    // empty supplier is written as an opening and a closing tag, not in the short form, and there
    // is no white space between elements.
    EXPECT_EQ(body,
              "<tandorix><datum>01.02.2026</datum><idmax>1</idmax>"
              "<gruppen><inhalt>Gew\xFCrze</inhalt></gruppen>"
              "<zutaten><index><id>1</id><gruppe>Gew\xFCrze</gruppe>"
              "<beschreibung>Preis in &#8364;</beschreibung><lieferant></lieferant>"
              "<preis>0</preis><einsetzbar>0</einsetzbar><protein>0</protein><fett>0</fett>"
              "<kohlenhydr>0</kohlenhydr><sch\xFCttgewicht>0</sch\xFCttgewicht><h2o>0</h2o>"
              "</index></zutaten></tandorix>\n");
}

TEST_F(DatabaseFileTest, Utf8FileLoadsAndIsSavedAsLatin1) {
    const std::string file = writeFixture(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tandorix><datum>1.1.2020</datum>"
        "<idmax>5</idmax><gruppen><inhalt>Füllstoffe</inhalt></gruppen><zutaten><index>"
        "<id>5</id><beschreibung>Grieß €</beschreibung><schüttgewicht>0,7</schüttgewicht>"
        "</index></zutaten></tandorix>");
    // Loading converts to UTF-8 in memory whatever the file declares, so the expected strings here
    // are plain literals, while the saved bytes further down are Latin-1.
    const DatabaseContents c = LoadDatabaseFile(file);
    ASSERT_EQ(c.records.size(), 1u);
    EXPECT_EQ(c.groups, std::vector<std::string>{"Füllstoffe"});
    EXPECT_EQ(c.records[0][IngredientRecord::Beschreibung], "Grieß €");
    EXPECT_EQ(c.records[0][IngredientRecord::Schuettgewicht], "0,7");

    IngredientDatabase db;
    db.idmax = 5;
    db.groups = c.groups;
    db.records = c.records;
    SaveDatabaseFile(db, path("latin.tdd"), "2.2.2022");
    const std::string bytes = readBytes(path("latin.tdd"));
    EXPECT_EQ(bytes.rfind(kLatin1Decl, 0), 0u);
    EXPECT_NE(bytes.find("<inhalt>F\xFCllstoffe</inhalt>"), std::string::npos);
    EXPECT_NE(bytes.find("<beschreibung>Grie\xDF &#8364;</beschreibung>"), std::string::npos);
    EXPECT_NE(bytes.find("<sch\xFCttgewicht>0,7</sch\xFCttgewicht>"), std::string::npos);
    // C3 is the first byte of both ü and ß in UTF-8, and the texts hold no character that has this
    // value in Latin-1.
    EXPECT_EQ(bytes.find("\xC3"), std::string::npos) << "no UTF-8 sequences expected";
}

TEST_F(DatabaseFileTest, Utf16FileWithByteOrderMarkLoads) {
    const std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-16\"?><tandorix><gruppen><inhalt>Eier</inhalt>"
        "</gruppen></tandorix>";
    // FF FE marks little-endian order, so the low byte of each character comes first.
    std::string bytes = "\xFF\xFE";
    // Adding a zero byte is a full conversion to UTF-16 only because the text is pure ASCII.
    for (char ch : text) {
        bytes += ch;
        bytes += '\0';
    }
    EXPECT_EQ(LoadDatabaseFile(writeFixture(bytes)).groups, std::vector<std::string>{"Eier"});
}

// The reading rules, one fixture each: what a hand-edited or foreign file may hold.
struct ReadCase {
    // Becomes the suffix of the test's name, so it may hold only letters, digits and underscores
    // and must be unique in the list.
    const char* name;
    std::string body;  // inside <tandorix>
    std::string datum, idmax;
    std::vector<std::string> groups;
    // Expected rows in column order and in UTF-8, while the body is put under a Latin-1
    // declaration and has to spell its umlauts as Latin-1 bytes.
    std::vector<std::vector<std::string>> records;
};

// Joins the file helpers of the fixture with the parameter, so one test body serves the whole
// table of cases.
class ReadingRules : public DatabaseFileTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ReadingRules, GiveTheExpectedContents) {
    const ReadCase& c = GetParam();
    const std::string file =
        writeFixture(std::string(kLatin1Decl) + "<tandorix>" + c.body + "</tandorix>");
    const DatabaseContents got = LoadDatabaseFile(file);
    EXPECT_EQ(got.datum, c.datum);
    EXPECT_EQ(got.idmax, c.idmax);
    EXPECT_EQ(got.groups, c.groups);
    std::vector<IngredientRecord> expected;
    // Goes through makeRecord so that whole records are compared, including the fields that must
    // be empty.
    for (const auto& r : c.records) expected.push_back(makeRecord(r));
    EXPECT_EQ(got.records, expected);
}

// What a child of the record list without any fields reads as: it still counts as a record.
const std::vector<std::string> kEmptyRecord(11, "");

// Some expectations are easy to misread. In FirstMatchCounts the first price is empty and still
// wins over the 5 after it, and the second group list and second record list are ignored rather
// than appended. In the case with unknown root children the date inside the foreign element is not
// taken, since only direct children of the root count. A nested element adds its text to its
// parent, so C inside y followed by D gives the group CD. Ids and idmax are passed on unchecked,
// even x1 or a repeated 5.
INSTANTIATE_TEST_SUITE_P(
    DatabaseFile, ReadingRules,
    ::testing::Values(
        ReadCase{"MissingFieldReadsEmpty",
                 "<zutaten><index><id>1</id><gruppe>Binder</gruppe><beschreibung>Gluten"
                 "</beschreibung><lieferant>L</lieferant><einsetzbar>5</einsetzbar>"
                 "<protein>75</protein><fett>1</fett><kohlenhydr>10</kohlenhydr>"
                 "<sch\xFCttgewicht>0,5</sch\xFCttgewicht><h2o>0</h2o></index></zutaten>",
                 "",
                 "",
                 {},
                 {{"1", "Binder", "Gluten", "L", "", "5", "75", "1", "10", "0,5", "0"}}},
        ReadCase{"AnyChildOfGruppenIsAGroup",
                 "<gruppen><inhalt>A</inhalt><foo>B</foo><inhalt/><x><y>C</y>D</x></gruppen>",
                 "",
                 "",
                 {"A", "B", "", "CD"},
                 {}},
        ReadCase{"AnyChildOfZutatenIsARecord",
                 "<zutaten><index><id>1</id></index><zutat><id>2</id></zutat><leer/></zutaten>",
                 "",
                 "",
                 {},
                 {{"1", "", "", "", "", "", "", "", "", "", ""},
                  {"2", "", "", "", "", "", "", "", "", "", ""},
                  kEmptyRecord}},
        ReadCase{"FieldsInAnyOrder",
                 "<zutaten><index><h2o>9</h2o><preis>2,5</preis><id>4</id>"
                 "<beschreibung>Mais</beschreibung></index></zutaten>",
                 "",
                 "",
                 {},
                 {{"4", "", "Mais", "", "2,5", "", "", "", "", "", "9"}}},
        ReadCase{"FirstMatchCounts",
                 "<zutaten><index><preis></preis><preis>5</preis><id>1</id><id>2</id></index>"
                 "</zutaten><datum>erstes</datum><datum>zweites</datum>"
                 "<gruppen><inhalt>G1</inhalt></gruppen><gruppen><inhalt>G2</inhalt></gruppen>"
                 "<zutaten><index><id>3</id></index></zutaten>",
                 "erstes",
                 "",
                 {"G1"},
                 {{"1", "", "", "", "", "", "", "", "", "", ""}}},
        ReadCase{"RootChildrenInAnyOrderAndUnknownOnesIgnored",
                 "<fremd><datum>nein</datum></fremd><zutaten/><idmax>7</idmax>"
                 "<gruppen/><datum>heute</datum>",
                 "heute",
                 "7",
                 {},
                 {}},
        ReadCase{"WhitespaceBetweenElementsIgnored",
                 "\n  <datum>d</datum>\n  <gruppen>\n    <inhalt>Binder</inhalt>\n"
                 "    <inhalt>  </inhalt>\n  </gruppen>\n  <zutaten>\n    <index>\n"
                 "      <id>1</id>\n      <beschreibung>  Krill mehl </beschreibung>\n"
                 "    </index>\n  </zutaten>\n",
                 "d",
                 "",
                 {"Binder", "  "},  // an element holding only blanks keeps them
                 {{"1", "", "  Krill mehl ", "", "", "", "", "", "", "", ""}}},
        ReadCase{"TextContentJoinsTextCdataAndNestedElements",
                 "<datum>a<b>b</b><![CDATA[<c>]]>&amp;&#252;</datum>",
                 "ab<c>&\xC3\xBC",
                 "",
                 {},
                 {}},
        ReadCase{"IdsKeptAsStored",
                 "<idmax>2</idmax><zutaten><index><id>5</id></index><index><id>5</id></index>"
                 "<index><id>x1</id></index></zutaten>",
                 "",
                 "2",
                 {},
                 {{"5", "", "", "", "", "", "", "", "", "", ""},
                  {"5", "", "", "", "", "", "", "", "", "", ""},
                  {"x1", "", "", "", "", "", "", "", "", "", ""}}}),
    [](const ::testing::TestParamInfo<ReadCase>& p) { return std::string(p.param.name); });

TEST_F(DatabaseFileTest, EmptyRootGivesEmptyContents) {
    // A bare root is a valid database, and it needs no XML declaration either.
    const DatabaseContents c = LoadDatabaseFile(writeFixture("<tandorix/>"));
    EXPECT_TRUE(c.datum.empty() && c.idmax.empty() && c.groups.empty() && c.records.empty());
}

TEST_F(DatabaseFileTest, ExternalEntityIsNotResolved) {
    // The entity points at a file that really exists, so the test would notice if its content were
    // pulled in. The load itself must succeed; only the secret text must be absent from the date.
    writeFixture("GEHEIM", "secret.txt");
    const std::string file =
        writeFixture("<?xml version=\"1.0\"?><!DOCTYPE tandorix [<!ENTITY x SYSTEM \"" +
                     path("secret.txt") + "\">]><tandorix><datum>a&x;b</datum></tandorix>");
    EXPECT_EQ(LoadDatabaseFile(file).datum.find("GEHEIM"), std::string::npos);
}

TEST_F(DatabaseFileTest, WrongRootIsRejected) {
    // Element names are case-sensitive, so the capital T alone makes it another root.
    for (const char* root : {"Tandorix", "foo"}) {
        const std::string file =
            writeFixture(std::string("<") + root + "><datum>x</datum></" + root + ">");
        EXPECT_THROW(LoadDatabaseFile(file), WrongRootError) << root;
    }
}

TEST_F(DatabaseFileTest, UnreadableFilesGiveTheLoadError) {
    // The two closing tags at the end are 21 characters long. Cutting 20 leaves just an opening
    // bracket behind a finished record, so the truncated case breaks off where the data itself
    // already looks complete.
    const std::string full = std::string(kLatin1Decl) +
                             "<tandorix><datum>d</datum><zutaten><index><id>1</id></index>"
                             "</zutaten></tandorix>";
    // The fault after the records shows that records already read are not handed out when the rest
    // of the file is broken. The foo case is damaged as well as wrongly named, and the damage
    // decides: it must not be reported as a wrong root.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"not XML", "Dies ist keine XML-Datei."},
        {"empty file", ""},
        {"truncated", full.substr(0, full.size() - 20)},
        {"fault after the records", full + "<extra>"},
        {"wrong root, then broken", "<foo><a></foo>"},
        {"undeclared entity", "<tandorix><datum>&unbekannt;</datum></tandorix>"},
    };
    for (const auto& [what, bytes] : cases) {
        ::testing::internal::CaptureStderr();
        const std::string& text = bytes;  // clang 14 captures no structured binding
        EXPECT_THAT([&] { LoadDatabaseFile(writeFixture(text)); },
                    IsLoadErrorNotWrongRoot(
                        "Ladefehler: Keine gültige Tandorix-Datei oder Datei beschädigt!"))
            << what;
        // libxml2 prints parse errors to stderr by default; the reader has to keep them off the
        // console.
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << what;
    }
    ::testing::internal::CaptureStderr();
    // For a missing file and for a folder only the type of the error is fixed here, not its text.
    EXPECT_THROW(LoadDatabaseFile(path("fehlt.tdd")), DatabaseLoadError);
    EXPECT_THROW(LoadDatabaseFile(dir_.string()), DatabaseLoadError);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

TEST_F(DatabaseFileTest, FailedWriteThrowsAndLeavesTargetsAlone) {
    IngredientDatabase db;
    db.records = {makeRecord({"1"})};

    // A regular file stands where the path needs a folder, so nothing can be created below it.
    writeFixture("kein Ordner", "datei");
    EXPECT_THROW(SaveDatabaseFile(db, path("datei") + "/db.tdd", "d"), FileWriteError);
    EXPECT_EQ(readBytes(path("datei")), "kein Ordner");

    // Here the target itself is a folder, and it is not empty, so it can neither be opened for
    // writing nor replaced by a file. Its content has to be left alone.
    fs::create_directory(path("ordner.tdd"));
    writeFixture("alt", "ordner.tdd/inhalt");
    EXPECT_THROW(SaveDatabaseFile(db, path("ordner.tdd"), "d"), FileWriteError);
    EXPECT_EQ(readBytes(path("ordner.tdd/inhalt")), "alt");
}

// Nothing a save writes differs from the texts it was given: what a file
// cannot hold, or what its reader would refuse, is refused before the old file
// is touched.
TEST_F(DatabaseFileTest, ASaveTheReaderWouldRefuseIsNotWrittenAndTheOldFileStays) {
    const std::string old = "<tandorix><datum>alt</datum></tandorix>";
    // Returns a fresh, valid database with two groups and two records; each case then spoils one
    // thing, so the refusal can be traced to it.
    const auto base = [] {
        IngredientDatabase db;
        db.groups = {"Binder", "Eier"};
        db.records = {makeRecord({"1", "Binder", "Mais"}), makeRecord({"2", "Eier", "Vollei"})};
        return db;
    };
    // said is a part of the expected message, and bounds stays at its defaults unless the case is
    // about a limit.
    struct Case {
        const char* what;
        IngredientDatabase db;
        DatabaseSaveBounds bounds;
        std::string said;
    };
    std::vector<Case> cases;
    cases.push_back({"control character in a record", base(), {}, ""});
    cases.back().db.records[1][IngredientRecord::Beschreibung] = "Ei\x01pulver";
    cases.back().said =
        "Das Feld \"Beschreibung\" in Zeile 2 der Datenliste enthält an Stelle 3 "
        "ein Steuerzeichen (Code 1)";
    cases.push_back({"NUL in a group", base(), {}, "Die Gruppe in Zeile 1 der Gruppenliste"});
    // The length 7 is needed because a string built from the bare literal would end at the NUL and
    // hold only "Bin".
    cases.back().db.groups[0] = std::string("Bin\0der", 7);
    cases.push_back({"U+FFFF in a number", base(), {}, "das Zeichen U+FFFF"});
    // These three bytes are valid UTF-8 for U+FFFF, which XML 1.0 does not allow as a character,
    // so a check of the encoding alone would let it through.
    cases.back().db.records[0][IngredientRecord::Preis] = "1\xEF\xBF\xBF";
    cases.push_back({"text too long", base(), {}, "länger als 8 MB"});
    // One byte above the longest text allowed.
    cases.back().db.records[0][IngredientRecord::Lieferant] =
        std::string(kMaxDatabaseTextBytes + 1, 'x');
    cases.push_back(
        {"too many records", base(), {.records = 1}, "Die Datenliste hat 2 Datensätze"});
    cases.push_back(
        {"too many group lines", base(), {.records = 1}, "Die Gruppenliste hat 2 Zeilen"});
    // The records bound limits both lists. Dropping one record brings the data list down to the
    // allowed 1, so that the group list with its 2 lines is the one refused.
    cases.back().db.records.pop_back();
    // The tags of one record alone take 232 bytes, so two records pass 300 whatever their texts
    // are.
    cases.push_back({"too many bytes", base(), {.bytes = 300}, "MB groß"});
    for (const Case& c : cases) {
        // Written anew for each case, so a file spoiled by one case cannot affect the next.
        const std::string file = writeFixture(old);
        EXPECT_THAT(
            [&] { SaveDatabaseFile(c.db, file, "neu", c.bounds); },
            Throws<FileWriteError>(Property(
                &FileWriteError::what, ::testing::AllOf(::testing::StartsWith("Speicherfehler: "),
                                                        ::testing::HasSubstr(c.said)))))
            << c.what;
        EXPECT_EQ(readBytes(file), old) << c.what;
    }
    // Tabs and line breaks are text a file holds; the bounds hold exactly.
    IngredientDatabase fits = base();
    fits.records[0][IngredientRecord::Beschreibung] = "Mais\tgrob\r\nfein";
    // Two records and two groups against a bound of 2: a limit that is reached but not exceeded is
    // accepted.
    SaveDatabaseFile(fits, path("ok.tdd"), "d", {.records = 2});
    EXPECT_EQ(LoadDatabaseFile(path("ok.tdd")).records.at(0)[IngredientRecord::Beschreibung],
              "Mais\tgrob\r\nfein");
}

TEST_F(DatabaseFileTest, TextThatCannotBeEncodedLeavesTheOldFileAlone) {
    const std::string file = writeFixture("<tandorix><datum>alt</datum></tandorix>");
    IngredientDatabase db;
    // A lone FC byte is not valid UTF-8, so the text cannot be converted. The old file must still
    // be whole at that point, and libxml2 must not print its complaint.
    db.records = {makeRecord({"1", "", "kaputt \xFC"})};  // not UTF-8
    ::testing::internal::CaptureStderr();
    EXPECT_THROW(SaveDatabaseFile(db, file, "neu"), FileWriteError);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(readBytes(file), "<tandorix><datum>alt</datum></tandorix>");
}

TEST_F(DatabaseFileTest, SavingReplacesAnExistingFile) {
    const std::string file = writeFixture("<tandorix><datum>alt</datum></tandorix>");
    IngredientDatabase db;
    db.records = {makeRecord({"1"})};
    SaveDatabaseFile(db, file, "neu");
    EXPECT_EQ(LoadDatabaseFile(file).datum, "neu");
    // The folder held just the one file before the save, so a forgotten temporary would make the
    // count 2.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1)
        << "no temporary file left behind";
}

// Keeps the supplied database consistent: the groups must match the shared list in content and
// order, the ids must run from 1 without gaps, and idmax must equal the number of records. Whoever
// adds or removes a record there has to renumber and adjust idmax.
TEST(BundledDatabase, HoldsTheFourteenGroupsAndItsRecords) {
    const DatabaseContents c =
        LoadDatabaseFile(std::string(TZ_SOURCE_DIR) + "/resources/Datenbank/default.tdd");
    const std::vector<std::string>& groups = test::kFourteenGroups;
    EXPECT_EQ(c.groups, groups);
    ASSERT_GE(c.records.size(), 60u);
    EXPECT_EQ(c.idmax, std::to_string(c.records.size()));
    for (std::size_t i = 0; i < c.records.size(); ++i) {
        const IngredientRecord& r = c.records[i];
        EXPECT_EQ(r[IngredientRecord::Id], std::to_string(i + 1));
        EXPECT_NE(std::find(groups.begin(), groups.end(), r[IngredientRecord::Gruppe]),
                  groups.end())
            << r[IngredientRecord::Beschreibung];
        // Runs over the number columns by enumerator value, so it relies on Preis to H2o standing
        // next to each other in the enum.
        for (int f = IngredientRecord::Preis; f <= IngredientRecord::H2o; ++f)
            EXPECT_EQ(r[f].find('.'), std::string::npos) << "decimal comma expected";
    }
}

}  // namespace
}  // namespace tz

namespace tz {
namespace {

// The size of a file says little about its records: a 40 GB file of holes
// behind a database's first records (a truncated copy) must fail as a load error, not claim memory
// by its size.
TEST(DatabaseFileSize, HugeFileIsALoadErrorNotAnAllocation) {
    test::TempDir dir;
    const std::string file = dir.file("riesig.tdd");
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    // Records well past the parser's first chunk, then the holes.
    std::string head = "<?xml version=\"1.0\"?><tandorix><zutaten>";
    // Each record is 58 bytes long, which makes about 11,600 bytes of valid XML before the holes.
    for (int i = 0; i < 200; ++i)
        head += "<index><id>1</id><beschreibung>Mais</beschreibung></index>";
    ASSERT_EQ(::write(fd, head.data(), head.size()), static_cast<ssize_t>(head.size()));
    // Extending with ftruncate leaves a hole that reads as zero bytes and takes hardly any disk
    // space. The value is cast to off_t before the shift because 40 shifted by 30 does not fit
    // into an int.
    ASSERT_EQ(::ftruncate(fd, off_t{40} << 30), 0);
    ::close(fd);
    EXPECT_THROW(LoadDatabaseFile(file), DatabaseLoadError);
    // The picker's compact reader sizes its buffers from the file too.
    EXPECT_THROW(LoadPickerDocument(file), DatabaseLoadError);
}

}  // namespace
}  // namespace tz

namespace tz {
namespace {

// Paths are built from the source tree, so the tests do not depend on the directory they are
// started from.
std::string sourceFile(const std::string& relative) {
    return std::string(TZ_SOURCE_DIR) + "/" + relative;
}

// Every database reader (start-up, picker, editor and its import) refuses with
// the load error what no real database holds, before it reads far: a file
// beyond the byte bound, a list beyond the record bound, and compressed bytes,
// which libxml2 must not expand on its own.
TEST(DatabaseFileBounds, OversizedCompressedOrEndlessFilesAreTheLoadError) {
    test::TempDir dir;
    const auto write = [&dir](const std::string& name, const std::string& bytes) {
        dir.write(name, bytes);
        return dir.file(name);
    };
    std::string manyRecords = "<tandorix><zutaten>";
    // The loop includes the bound itself and so writes one element too many. Tiny elements of an
    // unknown name are enough, since each child of the list counts as a record or a group line.
    for (std::size_t i = 0; i <= kMaxDatabaseRecords; ++i) manyRecords += "<i/>";
    manyRecords += "</zutaten></tandorix>";
    std::string manyGroups = "<tandorix><gruppen>";
    for (std::size_t i = 0; i <= kMaxDatabaseRecords; ++i) manyGroups += "<i/>";
    manyGroups += "</gruppen></tandorix>";
    // Holes beyond the byte bound behind a valid start: refused by size, not read.
    const std::string big = write("gross.tdd", "<tandorix><zutaten><index><id>1</id></index>");
    // Exactly one byte beyond the bound. The XML in front is not closed either, but the size alone
    // has to be reason enough.
    std::filesystem::resize_file(big, kMaxDatabaseBytes + 1);

    const std::pair<const char*, std::string> cases[] = {
        {"records", write("records.tdd", manyRecords)},
        {"groups", write("groups.tdd", manyGroups)},
        {"bytes", big},
        {"gzip", sourceFile("tests/fuzz/corpus/database_reader/gzip_compressed.tdd")},
    };
    for (const auto& [what, file] : cases) {
        SCOPED_TRACE(what);
        // The error must be the ordinary load error with its usual message, so a caller need not
        // tell an oversized or compressed file from a damaged one.
        EXPECT_THAT([&file = file] { LoadDatabaseFile(file); },
                    IsLoadErrorNotWrongRoot(kLoadError));
        // The picker's reader is the same; a million records once is enough.
        if (std::string(what) != "records") {
            EXPECT_THROW(LoadPickerDocument(file), DatabaseLoadError);
        }
    }
}

// Internal entities read as their text in the streaming readers, as in the mix
// reader; external ones stay unresolved, and the expansion stays bounded.
TEST(DatabaseFileEntities, InternalEntitiesExpandInEveryReader) {
    test::TempDir dir;
    dir.write(
        "e.tdd",
        "<?xml version=\"1.0\"?><!DOCTYPE tandorix [<!ENTITY y \"Mais\"><!ENTITY z "
        "\"&y;-<b>mehl</b> \">"
        "<!ENTITY leer \"\">]><tandorix><datum>A&y;B</datum><gruppen><inhalt>&z;</inhalt></gruppen>"
        "<zutaten><index><beschreibung>&y;&leer;&y;</beschreibung><gruppe>x&z;y</gruppe></index></"
        "zutaten>"
        "</tandorix>");
    const DatabaseContents c = LoadDatabaseFile(dir.file("e.tdd"));
    // The entity's text joins the letters around it into one value instead of splitting it.
    EXPECT_EQ(c.datum, "AMaisB");
    // Blank text beside an element is layout, in an entity as anywhere (and as in the tree).
    EXPECT_EQ(c.groups, std::vector<std::string>{"Mais-mehl"});
    ASSERT_EQ(c.records.size(), 1u);
    // The empty entity between the two uses adds nothing and does not end the text early.
    EXPECT_EQ(c.records[0][2], "MaisMais");     // beschreibung
    // The entity z expands to "Mais-", an element holding "mehl" and a blank. The blank is dropped
    // even though a y follows, because it forms a blank text of its own.
    EXPECT_EQ(c.records[0][1], "xMais-mehly");  // gruppe
    const PickerDocument picked = LoadPickerDocument(dir.file("e.tdd"));
    ASSERT_EQ(picked.ingredients.size(), 1u);
    // The picker keeps its records in another form, so the record is fetched back and compared
    // field by field with the other reader's.
    EXPECT_EQ(picked.ingredients.record(0), c.records[0]);
    EXPECT_EQ(picked.groups, c.groups);

    // A large entity used often enough to pass the byte bound in all.
    std::string bomb = "<?xml version=\"1.0\"?><!DOCTYPE tandorix [<!ENTITY m \"" +
                       std::string(1 << 20, 'x') + "\">]><tandorix><zutaten>";
    // The file stays at little more than 1 MB, so the check of its size lets it pass. Only the 300
    // uses of 1 MiB each add up to 300 MiB, which means the reader has to count the expanded text
    // as it goes.
    for (int i = 0; i < 300; ++i) bomb += "<index><beschreibung>&m;</beschreibung></index>";
    dir.write("bomb.tdd", bomb + "</zutaten></tandorix>");
    EXPECT_THROW(LoadDatabaseFile(dir.file("bomb.tdd")), DatabaseLoadError);
}

// A record, group line or field that an entity writes out where the reader
// takes elements is never passed over: the file is refused. Text there counts
// for nothing, from an entity as written out.
TEST(DatabaseFileEntities, ElementsFromEntitiesAreRefusedNeverDropped) {
    test::TempDir dir;
    const std::string dtd =
        "<?xml version=\"1.0\"?><!DOCTYPE tandorix [<!ENTITY t \"Mais\">"
        "<!ENTITY rec \"<index><id>79</id><beschreibung>Mais</beschreibung></index>\">"
        "<!ENTITY recs \"&t;&rec;\"><!ENTITY grp \"<inhalt>Mehle</inhalt>\">"
        "<!ENTITY feld \"<beschreibung>Mais</beschreibung>\">"
        "<!ENTITY teil \"<zutaten><index><id>1</id></index></zutaten>\">]>";
    // One case for each level at which the reader walks through elements: the root, the record
    // list, the group list and a single record. The nested case hides the record behind a text
    // inside a second entity, so looking only at the first thing an entity yields would miss it.
    const struct {
        const char* name;
        std::string body;
    } refused[] = {
        {"record", "<tandorix><zutaten><index><id>1</id></index>&rec;</zutaten></tandorix>"},
        {"nested", "<tandorix><zutaten>&recs;</zutaten></tandorix>"},
        {"group", "<tandorix><gruppen>&grp;</gruppen></tandorix>"},
        {"field", "<tandorix><zutaten><index><id>1</id>&feld;</index></zutaten></tandorix>"},
        {"part", "<tandorix>&teil;</tandorix>"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        dir.write("e.tdd", dtd + c.body);
        EXPECT_THAT([&] { LoadDatabaseFile(dir.file("e.tdd")); },
                    IsLoadErrorNotWrongRoot(kLoadError));
        EXPECT_THROW(LoadPickerDocument(dir.file("e.tdd")), DatabaseLoadError);
    }
    // The counterpart: an entity that yields only text is accepted between elements and ignored.
    // "Mais" therefore becomes neither a group nor a record, and the file loads with one of each.
    dir.write("t.tdd", dtd +
                           "<tandorix><gruppen>&t;<inhalt>Mehle</inhalt></gruppen><zutaten>&t;"
                           "<index><id>1</id></index>&t;</zutaten></tandorix>");
    const DatabaseContents c = LoadDatabaseFile(dir.file("t.tdd"));
    EXPECT_EQ(c.groups, std::vector<std::string>{"Mehle"});
    EXPECT_EQ(c.records.size(), 1u);
}

}  // namespace
}  // namespace tz
