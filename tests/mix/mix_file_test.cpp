/*
 * Checks both directions of the mix file: a MixDocument written as ISO-8859-1 XML, and XML read
 * back into a MixDocument. Most reading tests go through readBody and readBytes, which load from
 * memory; those about files on disk go through parseMixFile, which reports what it refuses as the
 * load error, and then readMixDocument. Later tests push rows, remark lines, bytes and entities
 * past their bounds, and a mix at the row bound must still load.
 */
#include "mix/mix_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "database/database_file.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "tests/support/language.h"
#include "tests/support/temp_dir.h"

namespace tz {
namespace {

using ::testing::StrEq;
using ::testing::ThrowsMessage;

// The declared encoding governs the body that follows, so umlauts in such a body are single bytes
// like \xFC. A body with UTF-8 text needs readBytes and a declaration of its own.
const std::string kMixFileDecl = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n";

// Bypasses parseMixFile, so no file is needed and the errors seen are those of loading and reading
// themselves.
MixDocument readBytes(const std::string& bytes) {
    XmlDocument doc;
    doc.loadFromMemory(bytes);
    return readMixDocument(doc, Locale::german());
}

MixDocument readBody(const std::string& body) { return readBytes(kMixFileDecl + body); }

// Cells in grid order: number, share, description, group, supplier, cost, price per kilogram,
// protein, fat, carbohydrates, the schütt value, solubility.
RecipeRow row(std::array<std::string, RecipeRow::kColumns> cells) {
    return RecipeRow{std::move(cells)};
}

TEST(MixFileWrite, EmptyRecipeWritesOneNumberedIndexWithEmptyElements) {
    MixDocument mix;
    mix.name = "Winter";
    mix.datum = "15.12.2026";
    mix.eier = "0";
    mix.kilo = "1";
    RecipeRow input;
    input.cells[ColId] = "1";
    mix.rows.push_back(input);
    // Even the untouched input row is written as an index. An empty remark list collapses to a
    // single tag, while empty cells keep their opening and closing tags. The expected bytes are
    // Latin-1, so the ü in the element name is \xFC.
    EXPECT_EQ(
        writeMixDocument(mix),
        kMixFileDecl +
            "<tandorix><name>Winter</name><datum>15.12.2026</datum><eier>0</eier><kilo>1</kilo>"
            "<rollservice>0</rollservice><bemerkung/><zutaten><index><id>1</id>"
            "<anteil></anteil><gruppe></gruppe><beschreibung></beschreibung><lieferant></lieferant>"
            "<euro></euro><euro-kg></euro-kg><prot></prot><fett></fett><khd></khd>"
            "<sch\xFCtt></sch\xFCtt><h2o></h2o></index></zutaten></tandorix>\n");
}

TEST(MixFileWrite, GroupPrecedesDescriptionAndRollServiceIsBooleanText) {
    MixDocument mix;
    mix.roll = true;
    // The empty line gets an element of its own; dropping it would move the third line up when the
    // file is read.
    mix.remarks = {"eins", "", "drei"};
    mix.rows.push_back(
        row({"1", "10", "Mais", "Körner", "Händler", "0,25", "2,50", "9", "4", "70", "0,6", "5"}));
    const std::string bytes = writeMixDocument(mix);
    EXPECT_NE(bytes.find("<rollservice>-1</rollservice>"), std::string::npos);
    EXPECT_NE(
        bytes.find(
            "<bemerkung><inhalt>eins</inhalt><inhalt></inhalt><inhalt>drei</inhalt></bemerkung>"),
        std::string::npos);
    // The row holds the description "Mais" before the group "Körner"; the file has them the other
    // way round.
    EXPECT_NE(bytes.find("<id>1</id><anteil>10</anteil><gruppe>K\xF6rner</"
                         "gruppe><beschreibung>Mais</beschreibung>"
                         "<lieferant>H\xE4ndler</lieferant><euro>0,25</euro><euro-kg>2,50</"
                         "euro-kg><prot>9</prot>"
                         "<fett>4</fett><khd>70</khd><sch\xFCtt>0,6</sch\xFCtt><h2o>5</h2o>"),
              std::string::npos)
        << bytes;
}

TEST(MixFileWrite, EuroSignBecomesCharacterReference) {
    MixDocument mix;
    mix.name = "Mix für 5 €";
    const std::string bytes = writeMixDocument(mix);
    // ISO-8859-1 has a byte for ü but none for the euro sign, so the sign is written as its code
    // point, 8364.
    EXPECT_NE(bytes.find("<name>Mix f\xFCr 5 &#8364;</name>"), std::string::npos) << bytes;
}

TEST(MixFileRoundTrip, EveryTextComesBackByteForByte) {
    // Texts that XML handling easily damages: blanks alone or at the ends, markup characters,
    // "]]>", a carriage return, which a parser turns into a line feed unless it is written as a
    // reference, and characters outside Latin-1.
    const std::vector<std::string> texts{"",
                                         "Fischmehl LT94",
                                         "Süßmolke Ä Ö Ü ß",
                                         "12,5 €",
                                         "  eingerückt",
                                         "hinten blank  ",
                                         "   ",
                                         "\t",
                                         "<b>&amp;\"'</b>",
                                         "]]>",
                                         "a\rb",
                                         "a\nb",
                                         "€uro€",
                                         "日本",
                                         "𝄞",
                                         "1E5",
                                         "-0,00"};
    MixDocument mix;
    mix.name = texts[2];
    mix.datum = texts[5];
    mix.eier = texts[6];
    mix.kilo = texts[3];
    mix.roll = true;
    for (const std::string& t : texts) mix.remarks.push_back(t);
    // Each row shifts the list by one, so over the 17 rows each of the 17 texts passes through
    // each of the columns 1 to 11. Column 0 stays empty because the row number is not read back
    // and would make the comparison fail.
    for (std::size_t i = 0; i < texts.size(); ++i) {
        RecipeRow r;
        for (int c = 1; c < RecipeRow::kColumns; ++c)
            r.cells[static_cast<std::size_t>(c)] =
                texts[(i + static_cast<std::size_t>(c)) % texts.size()];
        mix.rows.push_back(r);
    }
    // A last row without any text must come back as a row too and not be dropped.
    mix.rows.push_back(RecipeRow{});

    test::TempDir dir;
    writeFileAtomic(dir.file("mix.tdx"), writeMixDocument(mix));
    EXPECT_EQ(readMixDocument(parseMixFile(dir.file("mix.tdx")), Locale::german()), mix);
}

TEST(MixFileRoundTrip, TextXmlCannotHoldIsRefusedBeforeAnythingIsWritten) {
    MixDocument mix;
    // XML 1.0 has no way to hold U+0001, not even as a character reference. The error comes before
    // any bytes are returned, so a caller has nothing to write over an existing file.
    mix.name = std::string("Steuer\x01zeichen");
    EXPECT_THROW(writeMixDocument(mix), AppError);
}

TEST(MixFileRead, ElementsAreFoundByNameInAnyOrderAndMissingOnesAreEmpty) {
    const MixDocument mix = readBody(
        "<tandorix>\n  <zutaten>\n    "
        "<index><h2o>5</h2o><beschreibung>Mais</beschreibung><anteil>10</anteil>"
        "<id>77</id></index>\n    <index><euro-kg>3</euro-kg></index>\n  </zutaten>\n"
        "  <kilo>2</kilo>\n  <name>Test</name>\n</tandorix>");
    EXPECT_EQ(mix.name, "Test");
    EXPECT_EQ(mix.kilo, "2");
    EXPECT_EQ(mix.datum, "");
    EXPECT_EQ(mix.eier, "");
    EXPECT_FALSE(mix.roll);
    EXPECT_TRUE(mix.remarks.empty());
    // The line breaks and blanks between the elements do not count as rows.
    ASSERT_EQ(mix.rows.size(), 2u);
    // The row number is the grid's own; the file's id is not read.
    EXPECT_EQ(mix.rows[0], row({"", "10", "Mais", "", "", "", "", "", "", "", "", "5"}));
    EXPECT_EQ(mix.rows[1], row({"", "", "", "", "", "", "3", "", "", "", "", ""}));
}

TEST(MixFileRead, ChildrenOfRemarksAndRowsCountByPositionWhateverTheirNames) {
    const MixDocument mix = readBody(
        "<tandorix><bemerkung><inhalt>a</inhalt><zeile>b</zeile> "
        "<x/>lose<inhalt><![CDATA[<c>]]></inhalt>"
        "</bemerkung><zutaten><index><anteil>1</anteil></index><zeile><anteil>2</anteil></zeile>"
        "</zutaten></tandorix>");
    // An empty element makes an empty line and bare text makes a line too, but the blank before
    // <x/> does not. Inside CDATA "<c>" is plain text.
    EXPECT_EQ(mix.remarks, (std::vector<std::string>{"a", "b", "", "lose", "<c>"}));
    ASSERT_EQ(mix.rows.size(), 2u);
    EXPECT_EQ(mix.rows[1].cells[ColShare], "2");
}

TEST(MixFileRead, CDataAndOtherDeclaredEncodingsGiveTheSameText) {
    EXPECT_EQ(readBody("<tandorix><name><![CDATA[K\xFCrbis & <b>]]></name></tandorix>").name,
              "Kürbis & <b>");
    EXPECT_EQ(
        readBytes(
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><tandorix><name>Kürbis €</name></tandorix>")
            .name,
        "Kürbis €");
    // Byte \x80 is the euro sign in windows-1252, so the declared name decides how the same byte
    // is read.
    EXPECT_EQ(
        readBytes(
            "<?xml version=\"1.0\" encoding=\"windows-1252\"?><tandorix><name>K\xFCrbis \x80</name>"
            "</tandorix>")
            .name,
        "Kürbis €");
}

TEST(MixFileRead, RollServiceFollowsTheBooleanTextRule) {
    // Text counts as checked when it is "true" in any case or a number other than zero, with a
    // decimal comma and blanks around it allowed. A missing, empty or blank element is unchecked.
    const struct {
        const char* element;
        bool checked;
    } cases[] = {
        {"<rollservice>True</rollservice>", true},
        {"<rollservice>tRUE</rollservice>", true},
        {"<rollservice>-1</rollservice>", true},
        {"<rollservice>2,5</rollservice>", true},
        {"<rollservice>0</rollservice>", false},
        {"<rollservice>false</rollservice>", false},
        {"<rollservice></rollservice>", false},
        {"<rollservice/>", false},
        {"<rollservice> </rollservice>", false},
        {"<rollservice> -1 </rollservice>", true},
        {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(readBody(std::string("<tandorix>") + c.element + "</tandorix>").roll, c.checked)
            << c.element;
    }
    try {
        // "ja" is neither a number nor true or false, so reading fails with the offending text
        // instead of taking the box as unchecked.
        readBody("<tandorix><rollservice>ja</rollservice></tandorix>");
        FAIL() << "no error";
    } catch (const ConversionError& e) {
        EXPECT_STREQ(e.what(), "'ja' ist kein gültiger boolescher Wert");
    }
}

TEST(MixFileRead, ElementHoldingElementsWhereTextBelongsNamesIt) {
    // An element inside a leaf is refused even when text surrounds it, as in "a<br/>b", rather
    // than joining the pieces. The message names the leaf, not the element found in it.
    const struct {
        const char* body;
        const char* message;
    } cases[] = {
        {"<tandorix><name><b>x</b></name></tandorix>",
         "Element \"name\" enthält keinen einzelnen Textknoten"},
        {"<tandorix><bemerkung><inhalt>a<br/>b</inhalt></bemerkung></tandorix>",
         "Element \"inhalt\" enthält keinen einzelnen Textknoten"},
        {"<tandorix><zutaten><index><schütt><x/></schütt></index></zutaten></tandorix>",
         "Element \"schütt\" enthält keinen einzelnen Textknoten"},
        {"<tandorix><rollservice><v>0</v></rollservice></tandorix>",
         "Element \"rollservice\" enthält keinen einzelnen Textknoten"},
    };
    for (const auto& c : cases) {
        // The bodies hold ü as UTF-8, as this source does, so the declaration has to say UTF-8 for
        // "schütt" to be recognised.
        EXPECT_THAT(
            [&] { readBytes(std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + c.body); },
            ThrowsMessage<FileReadError>(StrEq(c.message)))
            << c.body;
    }
    // The id is not read, so whatever it holds does not matter.
    EXPECT_NO_THROW(
        readBody("<tandorix><zutaten><index><id><x/></id></index></zutaten></tandorix>"));
}

TEST(MixFileRead, RootMustBeExactlyTandorix) {
    // The name is compared whole and with its case: one capital letter or one extra character is
    // enough for the load error.
    for (const char* body : {"<Tandorix><name>x</name></Tandorix>", "<tandorixx/>", "<mix/>"}) {
        EXPECT_THAT([&] { readBody(body); }, ThrowsMessage<MixLoadError>(StrEq(kLoadError)))
            << body;
    }
}

TEST(MixFileRead, UnreadableOrMalformedFileIsTheLoadError) {
    test::TempDir dir;
    dir.write("kaputt.tdx", kMixFileDecl + "<tandorix><name>x</tandorix>");
    dir.write("leer.tdx", "");
    // A missing file, broken markup, an empty file and a folder in place of a file all end in the
    // same error, so a caller has one type to catch.
    for (const std::string& path :
         {dir.file("fehlt.tdx"), dir.file("kaputt.tdx"), dir.file("leer.tdx"), dir.path()}) {
        EXPECT_THAT([&] { parseMixFile(path); }, ThrowsMessage<MixLoadError>(StrEq(kLoadError)))
            << path;
    }
}

TEST(MixFileRead, ExternalEntitiesAreNotLoaded) {
    test::TempDir dir;
    dir.write("geheim.txt", "GEHEIM");
    // The entity points at a file that exists and can be read, so loading it would put "GEHEIM"
    // between the letters. The reference adds nothing and raises no error.
    const MixDocument mix =
        readBody("<!DOCTYPE tandorix [<!ENTITY x SYSTEM \"file://" + dir.file("geheim.txt") +
                 "\">]><tandorix><name>a&x;b</name></tandorix>");
    EXPECT_EQ(mix.name, "ab");
}

// What no real mix holds is refused with the load error by the parse itself,
// before anyone keeps the path: too many rows or remark lines, too many bytes,
// and compressed bytes, which libxml2 must not expand on its own.
TEST(MixFileBounds, OversizedOrCompressedFilesAreTheLoadError) {
    test::TempDir dir;
    std::string rows, lines;
    // The <= makes one element more than the bound allows, for the rows and for the remark lines.
    for (std::size_t i = 0; i <= kMaxMixRows; ++i) rows += "<i/>";
    for (std::size_t i = 0; i <= kMaxMixRows; ++i) lines += "<z/>";
    dir.write("rows.tdx", kMixFileDecl + "<tandorix><zutaten>" + rows + "</zutaten></tandorix>");
    dir.write("lines.tdx",
              kMixFileDecl + "<tandorix><bemerkung>" + lines + "</bemerkung></tandorix>");
    dir.write("big.tdx", kMixFileDecl + "<tandorix><name>x</name></tandorix>");
    // Grows the short file on disk to one byte over the bound, so the test need not build that
    // many bytes itself.
    std::filesystem::resize_file(dir.file("big.tdx"), kMaxMixBytes + 1);
    const std::string gzip =
        std::string(TZ_SOURCE_DIR) + "/tests/fuzz/corpus/mix_reader/gzip_compressed.tdx";
    for (const std::string& file :
         {dir.file("rows.tdx"), dir.file("lines.tdx"), dir.file("big.tdx"), gzip}) {
        SCOPED_TRACE(file);
        EXPECT_THAT([&] { parseMixFile(file); }, ThrowsMessage<MixLoadError>(StrEq(kLoadError)));
    }
    // At the bound a mix still loads.
    dir.write("most.tdx",
              kMixFileDecl + "<tandorix><zutaten>" + rows.substr(4) + "</zutaten></tandorix>");
    // substr(4) cut off one "<i/>" of four characters, which leaves exactly kMaxMixRows rows.
    EXPECT_EQ(readMixDocument(parseMixFile(dir.file("most.tdx")), Locale::german()).rows.size(),
              kMaxMixRows);
}

// Internal entities can make the texts far longer than the file; that counts
// against the same byte bound.
TEST(MixFileBounds, TextsExpandedBeyondTheBoundAreTheLoadError) {
    // The file has little more than 100,000 characters, but its 100 references expand to
    // 10,000,000. A check of the file size alone would let it pass.
    std::string body =
        "<!DOCTYPE tandorix [<!ENTITY m \"" + std::string(100000, 'x') + "\">]><tandorix><zutaten>";
    for (int i = 0; i < 100; ++i) body += "<index><beschreibung>&m;</beschreibung></index>";
    body += "</zutaten></tandorix>";
    EXPECT_THROW(readBody(body), FileReadError);
    // A short entity stays allowed and is joined with the text around it.
    EXPECT_EQ(
        readBody(
            "<!DOCTYPE tandorix [<!ENTITY y \"Mais\">]><tandorix><name>A&y;B</name></tandorix>")
            .name,
        "AMaisB");
}

// Rows, remark lines and cells that an entity writes out read as if written in
// its place, as the texts of entities do: nothing an entity holds is passed over.
TEST(MixFileEntities, RowsLinesAndCellsFromEntitiesAreRead) {
    // The entities nest: zeilen writes out zeile, and zeile writes out zellen, which gives the
    // first row; the rest of zeilen is the second, and the third names zellen directly. The notiz
    // directly under the root lies outside bemerkung, so it adds no remark and two lines remain.
    const MixDocument mix = readBody(
        "<!DOCTYPE tandorix [<!ENTITY zellen "
        "\"<beschreibung>Mais</beschreibung><euro>0,25</euro>\">"
        "<!ENTITY zeile \"<index><anteil>10</anteil>&zellen;</index>\">"
        "<!ENTITY zeilen \"&zeile;<index><anteil>20</anteil></index>\">"
        "<!ENTITY notiz \"<inhalt>aus Entit\xE4t</inhalt>\">]>"
        "<tandorix>&notiz;<bemerkung><inhalt>eins</inhalt>&notiz;</bemerkung>"
        "<zutaten>&zeilen;<index>&zellen;</index></zutaten></tandorix>");
    EXPECT_EQ(mix.remarks, (std::vector<std::string>{"eins", "aus Entität"}));
    ASSERT_EQ(mix.rows.size(), 3u);
    EXPECT_EQ(mix.rows[0], row({"", "10", "Mais", "", "", "0,25", "", "", "", "", "", ""}));
    EXPECT_EQ(mix.rows[1], row({"", "20", "", "", "", "", "", "", "", "", "", ""}));
    EXPECT_EQ(mix.rows[2], row({"", "", "Mais", "", "", "0,25", "", "", "", "", "", ""}));
    // A leaf whose entity writes out an element is refused as the element itself is.
    EXPECT_THROW(readBody("<!DOCTYPE tandorix [<!ENTITY b \"<b>5</b>\">]>"
                          "<tandorix><zutaten><index><anteil>&b;</anteil></index></zutaten>"
                          "</tandorix>"),
                 FileReadError);
}

// The row bound counts the rows entities write out, and a tree that entities
// would blow up stops the parse before it is built.
TEST(MixFileEntities, RowsFromEntitiesCountAgainstTheBounds) {
    test::TempDir dir;
    // Writes a mix whose rows are all references to one empty index, so the count of references is
    // the count of rows. Each takes three characters, hence the reserve.
    const auto write = [&dir](const std::string& name, std::size_t references) {
        std::string refs;
        refs.reserve(references * 3);
        for (std::size_t i = 0; i < references; ++i) refs += "&r;";
        dir.write(name, kMixFileDecl +
                            "<!DOCTYPE tandorix [<!ENTITY r \"<index/>\">]>"
                            "<tandorix><zutaten>" +
                            refs + "</zutaten></tandorix>");
        return dir.file(name);
    };
    // The first file is one row over the bound. The second, with 2,500,000 references in 7.5
    // million characters, stands for a tree that must not be built at all.
    for (const std::string& file :
         {write("zeilen.tdx", kMaxMixRows + 1), write("knoten.tdx", 2'500'000)}) {
        SCOPED_TRACE(file);
        EXPECT_THAT([&] { parseMixFile(file); }, ThrowsMessage<MixLoadError>(StrEq(kLoadError)));
    }
    // Exactly kMaxMixRows references still load, so the rows are counted as expanded, without one
    // too many.
    EXPECT_EQ(readMixDocument(parseMixFile(write("genug.tdx", kMaxMixRows)), Locale::german())
                  .rows.size(),
              kMaxMixRows);
}

TEST(MixFileRoundTrip, TheInterfaceLanguageDoesNotChangeTheFile) {
    MixDocument mix;
    mix.name = "Herbstmix";
    mix.datum = "15.12.2026";
    mix.eier = "4";
    mix.kilo = "2,5";
    mix.roll = true;
    mix.remarks = {"über Nacht"};
    // The number cell is left empty because reading leaves it empty, and the whole document is
    // compared below.
    mix.rows.push_back(row({"", "40", "Fischmehl LT94", "Fischmehle", "Nord", "1,2", "2,95", "70",
                            "9", "0", "650", "0"}));
    const std::string german = writeMixDocument(mix);
    std::string english;
    {
        // English texts hold until the block ends. The file written in German is read inside it,
        // and the one written in English after it, so both crossings are covered.
        const test::EnglishTexts inEnglish;
        english = writeMixDocument(mix);
        EXPECT_EQ(readBytes(german), mix);
    }
    EXPECT_EQ(english, german);
    EXPECT_EQ(readBytes(english), mix);
    // The roll service is stored as "-1", not as a word that would depend on the language.
    EXPECT_NE(german.find("<rollservice>-1</rollservice><bemerkung><inhalt>"), std::string::npos);
}

}  // namespace
}  // namespace tz
