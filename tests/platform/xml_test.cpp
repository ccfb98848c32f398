/*
 * Tests the XML layer from both sides: a writer that builds a document and saves it, a tree reader
 * for whole documents, and a stream reader that steps through a file node by node. Most tests
 * write bytes to a temporary folder, read them with one or both readers, and compare the texts or
 * the type of the error. The fixture captures stderr around every test and fails it if anything
 * was printed. Where both readers face the same input, they have to agree on the text or both
 * refuse it.
 */
#include "platform/xml.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/files.h"
#include "tests/support/temp_dir.h"

namespace tz {
namespace {

namespace fs = std::filesystem;

// Captures stderr from before the test body until after it. A test in this class must not start a
// capture of its own, since googletest allows one at a time.
class XmlTest : public testing::Test {
protected:
    void SetUp() override { testing::internal::CaptureStderr(); }
    void TearDown() override {
        // libxml2 must never talk to stderr itself.
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    }

    // Builds the name without creating anything, so it also serves for files that must be missing.
    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    std::string writeFile(const std::string& name, const std::string& bytes) const {
        // Binary mode keeps the bytes exactly as given. The temporary stream is closed at the end
        // of this statement, so the file is complete before its path is returned.
        std::ofstream(path(name), std::ios::binary) << bytes;
        return path(name);
    }
    static std::string readAll(const std::string& file) { return test::TempDir::read(file); }

    test::TempDir temp_;
    // Refers into temp_, which therefore has to be declared before it.
    const fs::path& dir_ = temp_.fsPath();
};

// Serves both as the expected start of a written file and as the head of hand-made input.
const char* const kDeclaration = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>";

// Writes umlauts, a euro sign, an empty text and markup characters, looks at the raw bytes, and
// then reads the file back. ISO-8859-1 has no euro sign, so it has to appear as the character
// reference &#8364;.
TEST_F(XmlTest, WrittenFileIsIso88591AndReadsBackTheSameText) {
    const std::string file = path("mix.tdx");
    XmlWriter writer;
    writer.startElement("tandorix");
    writer.writeElement("schüttgewicht", "Süßer Köder für 2,50 €");
    writer.writeElement("leer", "");
    writer.writeElement("zeichen", "a<b & c>\"d\"");
    writer.endElement();
    writer.saveAtomic(file);

    const std::string bytes = readAll(file);
    // rfind from position 0 can match at the very start and nowhere else, so this asks whether the
    // file begins with the declaration.
    EXPECT_EQ(bytes.rfind(kDeclaration, 0), 0u) << bytes;
    EXPECT_NE(bytes.find("<sch\xFCttgewicht>"), std::string::npos);  // 'ü' is the one byte 0xFC
    // The literal is split because a hex escape takes in every hex digit that follows: without the
    // break, the "e" of "er" would become part of \xDF.
    EXPECT_NE(bytes.find("S\xFC\xDF"
                         "er K\xF6"
                         "der f\xFCr 2,50 &#8364;"),
              std::string::npos)
        << bytes;
    EXPECT_EQ(bytes.find("\xC3"), std::string::npos);            // no UTF-8 sequences
    EXPECT_EQ(bytes.find("\n<tandorix>\n"), std::string::npos);  // no indentation

    XmlDocument doc;
    doc.load(file);
    EXPECT_EQ(doc.rootName(), "tandorix");
    EXPECT_EQ(doc.root().child("schüttgewicht").text(), "Süßer Köder für 2,50 €");
    EXPECT_EQ(doc.root().child("leer").text(), "");
    // Shows that the characters escaped on writing are turned back on reading.
    EXPECT_EQ(doc.root().child("zeichen").text(), "a<b & c>\"d\"");
}

TEST_F(XmlTest, ReadsUtf8AndUtf16DeclaredFiles) {
    const std::string utf8 =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><tandorix><a>Größe €</a></tandorix>";
    XmlDocument doc;
    doc.load(writeFile("utf8.tdd", utf8));
    EXPECT_EQ(doc.root().child("a").text(), "Größe €");

    // The same text as UTF-16LE with a byte order mark; all characters here are in the BMP.
    const std::u16string text16 =
        u"<?xml version=\"1.0\" encoding=\"UTF-16\"?><tandorix><a>Größe €</a></tandorix>";
    std::string utf16 = "\xFF\xFE";
    // Puts the low byte first, as the byte order mark announces: the euro sign, 20AC, becomes AC
    // 20.
    for (char16_t c : text16) {
        utf16 += static_cast<char>(c & 0xFF);
        utf16 += static_cast<char>(c >> 8);
    }
    XmlDocument doc16;
    doc16.load(writeFile("utf16.tdd", utf16));
    EXPECT_EQ(doc16.root().child("a").text(), "Größe €");

    XmlDocument latin;
    // The declared encoding applies to bytes from memory as well: F6 and DF are ö and ß in
    // ISO-8859-1.
    latin.loadFromMemory(std::string(kDeclaration) +
                         "<r><a>gr\xF6\xDF"
                         "er</a></r>");
    EXPECT_EQ(latin.root().child("a").text(), "größer");
}

TEST_F(XmlTest, TreeNavigationIgnoresWhitespaceBetweenElements) {
    XmlDocument doc;
    doc.loadFromMemory(
        "<tandorix>\n  <gruppen>\n    <inhalt>Binder</inhalt>\n    <inhalt></inhalt>\n"
        "    <x>Eier</x>\n  </gruppen>\n  <idmax>3</idmax>\n  <idmax>4</idmax>\n"
        "  <ws>   </ws>\n  <mixed>a<b>b</b>c</mixed>\n  <cd><![CDATA[<roh>]]></cd>\n</tandorix>\n");
    const XmlElement root = doc.root();
    // gruppen, two idmax, ws, mixed and cd. The line breaks and indentation between them are not
    // children.
    EXPECT_EQ(root.childCount(), 6);
    const XmlElement groups = root.child("gruppen");
    ASSERT_EQ(groups.childCount(), 3);
    std::vector<std::string> lines;
    for (const XmlElement& e : groups.children()) lines.push_back(e.text());
    EXPECT_EQ(lines, (std::vector<std::string>{"Binder", "", "Eier"}));
    EXPECT_EQ(groups.childAt(2).name(), "x");
    // An index past the last child gives a null element and no error.
    EXPECT_TRUE(groups.childAt(3).isNull());
    EXPECT_EQ(root.child("idmax").text(), "3");  // the first match counts
    EXPECT_EQ(root.child("ws").text(), "   ");   // blanks as the only content are content
    // The text of an element includes that of its descendants, in document order.
    EXPECT_EQ(root.child("mixed").text(), "abc");
    EXPECT_EQ(root.child("cd").text(), "<roh>");

    // A missing child is a null element that can still be asked for text, children and count. It
    // answers with nothing, so a path can be followed without testing every step.
    const XmlElement missing = root.child("zutaten");
    EXPECT_TRUE(missing.isNull());
    EXPECT_EQ(missing.text(), "");
    EXPECT_EQ(missing.childCount(), 0);
    EXPECT_TRUE(missing.child("index").isNull());
    EXPECT_TRUE(root.child("IDMAX").isNull());  // names are matched exactly
}

// Loading either succeeds or leaves the document as it was: after all the failures below, the root
// from the first load is still there.
TEST_F(XmlTest, BadInputGivesFileReadErrorAndKeepsTheOldDocument) {
    XmlDocument doc;
    doc.loadFromMemory("<tandorix/>");
    const std::string bad[] = {"kein XML", "<tandorix><a></tandorix>", "", "<a/><b/>",
                               std::string(kDeclaration) + "<r>\xFC</a>"};
    for (const std::string& bytes : bad) {
        EXPECT_THROW(doc.load(writeFile("bad.tdd", bytes)), FileReadError) << bytes;
        EXPECT_THROW(doc.loadFromMemory(bytes), FileReadError) << bytes;
    }
    EXPECT_THROW(doc.load(path("missing.tdd")), FileReadError);
    // A folder can be named but not read as a file, and it gives the same error as a missing file.
    EXPECT_THROW(doc.load(dir_.string()), FileReadError);
    EXPECT_EQ(doc.rootName(), "tandorix");
    try {
        doc.load(writeFile("broken.tdd", "<tandorix><a></tandorix>"));
        FAIL();
    } catch (const FileReadError& e) {
        // The message has to name the file, so that the user can tell which one is at fault.
        EXPECT_NE(std::string(e.what()).find("broken.tdd"), std::string::npos) << e.what();
    }
}

// The entity x refers to a second file. A reader may refuse the document or leave the entity out;
// both outcomes pass, as long as the content of that file appears neither in the text nor in the
// error message.
TEST_F(XmlTest, ExternalEntitiesAreNeverLoaded) {
    const std::string secret = writeFile("secret.txt", "GEHEIM-INHALT");
    const std::string bytes = "<?xml version=\"1.0\"?>\n<!DOCTYPE r [<!ENTITY x SYSTEM \"file://" +
                              secret + "\">]>\n<r><a>&x;</a></r>";
    const std::string file = writeFile("xxe.tdd", bytes);
    XmlDocument doc;
    try {
        doc.load(file);
        EXPECT_EQ(doc.root().child("a").text().find("GEHEIM"), std::string::npos);
    } catch (const FileReadError& e) {
        EXPECT_EQ(std::string(e.what()).find("GEHEIM"), std::string::npos);
    }
    try {
        XmlStreamReader reader(file);
        while (reader.next()) {
            if (reader.nodeType() == XmlNodeType::Element && reader.localName() == "a") {
                EXPECT_EQ(reader.readText().find("GEHEIM"), std::string::npos);
            }
        }
    } catch (const FileReadError& e) {
        EXPECT_EQ(std::string(e.what()).find("GEHEIM"), std::string::npos);
    }
}

// Builds ten levels of entities, each referring ten times to the one below. &l10; thus stands for
// 10 to the power of 10 copies of "lol", about 30 billion bytes, from a document of less than a
// kilobyte.
std::string billionLaughs() {
    std::string dtd = "<?xml version=\"1.0\"?>\n<!DOCTYPE r [\n<!ENTITY l0 \"lol\">\n";
    for (int i = 1; i <= 10; ++i) {
        dtd += "<!ENTITY l" + std::to_string(i) + " \"";
        for (int k = 0; k < 10; ++k) dtd += "&l" + std::to_string(i - 1) + ";";
        dtd += "\">\n";
    }
    return dtd + "]>\n<r><a>&l10;</a></r>";
}

// Both readers must give up with an error instead of expanding the text.
TEST_F(XmlTest, EntityBombIsRejected) {
    const std::string file = writeFile("bomb.tdd", billionLaughs());
    XmlDocument doc;
    EXPECT_THROW(doc.load(file), FileReadError);
    EXPECT_THROW(
        {
            XmlStreamReader reader(file);
            std::string text;
            while (reader.next()) {
                // The stream reader is asked for the text of every element, so that the nested
                // entity really has to be expanded.
                if (reader.nodeType() == XmlNodeType::Element) reader.readText(text);
            }
        },
        FileReadError);
}

// Depth counts from 0 at the root: datum is at 1, index at 2 and its fields at 3. Text is read
// from datum and the fields alone, and the elements after datum still turn up, so reading a text
// does not skip what follows it.
TEST_F(XmlTest, StreamReaderWalksElementsAndReadsTexts) {
    const std::string file = writeFile(
        "db.tdd",
        std::string(kDeclaration) +
            "\n<tandorix>\n <datum>01.02.2024</datum>\n <zutaten>\n  <index><id>7</id>"
            "<beschreibung>Fischmehl f\xFCr &amp; Co</beschreibung><leer/><ws> </ws></index>\n"
            " </zutaten>\n</tandorix>\n");
    XmlStreamReader reader(file);
    std::vector<std::string> seen;
    while (reader.next()) {
        // Passes over end tags and the blank text between elements.
        if (reader.nodeType() != XmlNodeType::Element) continue;
        const std::string name(reader.localName());
        if (reader.depth() == 3 || name == "datum") {
            seen.push_back(name + "=" + reader.readText() + "@" + std::to_string(reader.depth()));
        } else {
            seen.push_back(name);
        }
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"tandorix", "datum=01.02.2024@1", "zutaten", "index",
                                              "id=7@3", "beschreibung=Fischmehl für & Co@3",
                                              "leer=@3", "ws= @3"}));
}

// A missing file fails in the constructor. A malformed one can be opened, and its error comes from
// next() once the reader gets to the wrong end tag.
TEST_F(XmlTest, StreamReaderReportsMissingAndBrokenFiles) {
    EXPECT_THROW(XmlStreamReader(path("missing.tdd")), FileReadError);
    const std::string file = writeFile("broken.tdd", "<tandorix><a>1</a><b></tandorix>");
    XmlStreamReader reader(file);
    try {
        while (reader.next()) {
        }
        FAIL() << "no error";
    } catch (const FileReadError& e) {
        EXPECT_NE(std::string(e.what()).find("broken.tdd"), std::string::npos) << e.what();
    }
}

// The refused texts are a lone Latin-1 byte, a control character, a sequence cut short, a
// surrogate half and an overlong form. After these refusals the writer can still be used to finish
// the document.
TEST_F(XmlTest, WriterRefusesTextThatIsNotXmlCharactersInUtf8) {
    XmlWriter writer;
    writer.startElement("r");
    for (const char* bad : {"\xFC", "a\x01b", "\xC3", "\xED\xA0\x80", "\xC0\xAF"}) {
        EXPECT_THROW(writer.writeElement("a", bad), AppError) << bad;
    }
    writer.writeElement("a", "\xF0\x9F\x8E\xA3 \t\r\n");  // a character beyond the BMP is fine
    writer.endElement();
    const std::string bytes = writer.finish();
    // The character is U+1F3A3, 127907 in decimal. The carriage return has to be written as &#13;,
    // because an XML parser turns a bare one into a line feed.
    EXPECT_NE(bytes.find("<a>&#127907; \t&#13;\n</a>"), std::string::npos) << bytes;
    // finish() can be called once; a second call is an error.
    EXPECT_THROW(writer.finish(), AppError);
}

// The document itself is complete, so the path is the one reason to fail: a folder already has
// that name. It must still be a folder afterwards.
TEST_F(XmlTest, SaveAtomicToARefusedPathThrowsFileWriteError) {
    fs::create_directory(path("ordner"));
    XmlWriter writer;
    writer.startElement("tandorix");
    writer.endElement();
    EXPECT_THROW(writer.saveAtomic(path("ordner")), FileWriteError);
    EXPECT_TRUE(fs::is_directory(path("ordner")));
}

// The streaming reader expands internal entities as the tree does, reads the
// bytes itself (compressed ones are no XML) and refuses files beyond its bound.
TEST_F(XmlTest, StreamReaderExpandsInternalEntitiesLikeTheTree) {
    // &z; contains both another entity and an element: &y; gives "Mais", the b element adds
    // "mehl", and the "!" follows in the document, which makes "Maismehl!".
    const std::string file = writeFile(
        "e.tdd",
        "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY y \"Mais\"><!ENTITY z \"&y;<b>mehl</b>\">]>"
        "<r><a>A&y;B</a><c>&z;!</c></r>");
    XmlDocument doc;
    doc.load(file);
    std::vector<std::string> streamed;
    XmlStreamReader reader(file);
    while (reader.next()) {
        // Depth 1 selects a and c. The b element that comes out of the entity lies deeper, and its
        // text is already part of c.
        if (reader.nodeType() == XmlNodeType::Element && reader.depth() == 1)
            streamed.push_back(reader.readText());
    }
    EXPECT_EQ(streamed, (std::vector<std::string>{"AMaisB", "Maismehl!"}));
    EXPECT_EQ(doc.root().child("a").text(), streamed[0]);
    EXPECT_EQ(doc.root().child("c").text(), streamed[1]);
}

// A compressed file is refused by both readers rather than unpacked, because its bytes are no XML.
// The second half checks the size bound at its exact limit.
TEST_F(XmlTest, FilesAreReadAsTheyAreAndOnlyUpToTheirBound) {
    const std::string gzip =
        std::string(TZ_SOURCE_DIR) + "/tests/fuzz/corpus/mix_reader/gzip_compressed.tdx";
    XmlDocument doc;
    EXPECT_THROW(doc.load(gzip), FileReadError);
    EXPECT_THROW(
        {
            XmlStreamReader reader(gzip);
            while (reader.next()) {
            }
        },
        FileReadError);
    // Exactly 12 bytes long: 3 for the start tag, 5 digits and 4 for the end tag. A bound of 11
    // refuses it and a bound of 12 accepts it, so the bound is the largest size allowed.
    const std::string file = writeFile("k.xml", "<r>12345</r>");
    EXPECT_THROW(doc.load(file, 11), FileTooLargeError);
    // The stream reader checks the size in its constructor, before the first call of next().
    EXPECT_THROW(XmlStreamReader(file, 11), FileTooLargeError);
    doc.load(file, 12);
    EXPECT_EQ(doc.root().text(), "12345");
    XmlStreamReader reader(file, 12);
    // The first step lands on the root element, whose text can then be read.
    ASSERT_TRUE(reader.next());
    EXPECT_EQ(reader.readText(), "12345");
}

}  // namespace
}  // namespace tz
