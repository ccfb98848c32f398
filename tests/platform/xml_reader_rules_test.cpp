// Rules every XML reader of the program shares: the tree, the stream and the
// database reader give an element the same text, and none of them lets
// libxml2 print anything.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "database/database_file.h"
#include "platform/errors.h"
#include "platform/xml.h"
#include "tests/support/temp_dir.h"

namespace tz {
namespace {

using ::testing::_;
using ::testing::AllOf;
using ::testing::AnyOf;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::Property;
using ::testing::StrEq;
using ::testing::Throws;
using ::testing::WhenDynamicCastTo;

// Blank text counts as layout only beside a child element. " <x>a</x> " therefore gives "a", and "
// <x/> " gives nothing even though x is empty. A comment is no element, so " <!--c--> " keeps both
// blanks. In "a <x>b</x> c" the blanks belong to texts that are not blank and stay.
struct TextCase {
    const char* content;  // what <datum> holds
    const char* expected;
};

// Blank text between elements is layout; an element holding only blanks keeps them.
const TextCase kTextCases[] = {
    {" ", " "},
    {"   ", "   "},
    {"\t", "\t"},
    {" \n ", " \n "},
    {"&#32;", " "},
    {" <!--c--> ", "  "},
    {"", ""},
    {"  Krill  ", "  Krill  "},
    {" <x>a</x> ", "a"},
    {"<x> </x>", " "},
    {"<x> </x> <y>\t</y>", " \t"},
    {" <x/> ", ""},
    {"a <x>b</x> c", "a b c"},
    {"<![CDATA[ ]]>", " "},
    {" <![CDATA[x]]>", " x"},
};

// Puts one content into a small database file and reads it with all three readers, so that a
// difference between them shows up under the reader's name.
class XmlReaderRules : public testing::Test {
protected:
    // The content is inserted as raw markup and not escaped, which lets the cases hold elements,
    // comments, CDATA and character references. The line breaks and blanks around the elements are
    // layout that must not reach the text.
    std::string document(const std::string& datum) const {
        return "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<tandorix>\n <datum>" + datum +
               "</datum>\n <idmax>1</idmax>\n</tandorix>\n";
    }

    // The text of <datum> as each reader sees it.
    std::vector<std::pair<std::string, std::string>> readAll(const std::string& bytes) {
        // Overwritten on every call, so the readers of one call all see the same bytes.
        temp_.write("f.tdd", bytes);
        const std::string file = temp_.file("f.tdd");
        std::vector<std::pair<std::string, std::string>> seen;
        XmlDocument doc;
        doc.load(file);
        seen.emplace_back("tree", doc.root().child("datum").text());
        XmlStreamReader stream(file);
        while (stream.next()) {
            if (stream.nodeType() == XmlNodeType::Element && stream.localName() == "datum") {
                // Called while the reader stands on the start of the element, whose text it then
                // collects.
                seen.emplace_back("stream", stream.readText());
            }
        }
        seen.emplace_back("database", LoadDatabaseFile(file).datum);
        return seen;
    }

    test::TempDir temp_;
};

TEST_F(XmlReaderRules, BlanksAloneAreContentBlanksBetweenElementsAreNot) {
    for (const TextCase& c : kTextCases) {
        for (const auto& [reader, text] : readAll(document(c.content))) {
            EXPECT_EQ(text, c.expected) << reader << " reading <datum>" << c.content << "</datum>";
        }
    }
}

// The writer and the database reader must agree on blanks: a group or field made of blanks comes
// back unchanged, and an empty one keeps its place. A dropped entry would shift the ones after it
// and fail the comparison.
TEST_F(XmlReaderRules, SpaceOnlyTextsSurviveADatabaseRoundTrip) {
    IngredientDatabase db;
    db.idmax = 3;
    db.groups = {" ", "", "  ", "\t", "Binder", " \n "};
    IngredientRecord r;
    // Eleven fields, mixing blank, empty and padded values, so that trimming any of them would
    // show.
    r.fields = {"1", " ", "Mais", "  ", " ", "", "\t", "0", " 1 ", "\n", "   "};
    db.records = {r};
    const std::string file = temp_.file("rt.tdd");
    // The last argument is written as the file's datum and read back below.
    SaveDatabaseFile(db, file, " ");
    const DatabaseContents back = LoadDatabaseFile(file);
    EXPECT_EQ(back.datum, " ");
    EXPECT_EQ(back.groups, db.groups);
    // Stops here if the record is missing, because the next line indexes the list.
    ASSERT_EQ(back.records.size(), 1u);
    EXPECT_EQ(back.records[0], r);
}

// The bytes are a std::string because the UTF-16 input contains zero bytes, at which a C string
// would end.
struct BadInput {
    const char* what;
    std::string bytes;
};

// Inputs that libxml2's encoding and I/O layers complain about outside any parser.
std::vector<BadInput> badInputs() {
    // The EUC-JP input has to stay first: the last test takes front() and expects a conversion
    // error from it. The UTF-16 input has an explicit length of 7: the byte order mark, two whole
    // characters, and the first byte of the third.
    return {
        {"EUC-JP with a byte it cannot convert",
         "<?xml version=\"1.0\" "
         "encoding=\"EUC-JP\"?><tandorix><datum>\xFF\xFE\xA1</datum></tandorix>"},
        {"UTF-8 with a broken sequence",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><tandorix>\xC3\x28</tandorix>"},
        {"unknown encoding", "<?xml version=\"1.0\" encoding=\"x-gibt-es-nicht\"?><tandorix/>"},
        {"UTF-16 cut in the middle of a character", std::string("\xFF\xFE<\0t\0a\0", 7)},
        {"ISO-2022-JP with a bad escape",
         "<?xml version=\"1.0\" "
         "encoding=\"ISO-2022-JP\"?><tandorix><datum>\x1B$B\xFF\xFF</datum></tandorix>"},
    };
}

// Runs every bad input through every reader. Each must throw an error that is a FileReadError,
// with a message, and leave stderr empty.
TEST(XmlReaderErrors, EncodingFaultsBecomeTheErrorAndNothingReachesStderr) {
    test::TempDir temp;
    const std::string file = temp.file("bad.tdd");
    // The readers share one path, and the file behind it is rewritten for each input.
    const std::vector<std::pair<const char*, std::function<void()>>> readers = {
        {"database", [&] { LoadDatabaseFile(file); }},
        {"tree", [&] { XmlDocument().load(file); }},
        {"tree from memory", [&] { XmlDocument().loadFromMemory(test::TempDir::read(file)); }},
        {"stream",
         [&] {
             // The fault may show when the file is opened or at a later step, so the document is
             // read to its end.
             XmlStreamReader reader(file);
             while (reader.next()) {
             }
         }},
    };
    for (const BadInput& input : badInputs()) {
        temp.write("bad.tdd", input.bytes);
        for (const auto& [name, read] : readers) {
            SCOPED_TRACE(std::string(name) + ": " + input.what);
            // Googletest allows one capture of stderr at a time, so each round starts its own here
            // and ends it below by fetching the text.
            testing::internal::CaptureStderr();
            // The database's own error in its words, any other read error with words of its own.
            EXPECT_THAT(read, Throws<FileReadError>(
                                  AnyOf(WhenDynamicCastTo<const DatabaseLoadError&>(
                                            Property(&DatabaseLoadError::what, StrEq(kLoadError))),
                                        AllOf(Not(WhenDynamicCastTo<const DatabaseLoadError&>(_)),
                                              Property(&FileReadError::what, Not(StrEq("")))))));
            EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        }
    }
}

// The message shown to the user is fixed, so the parser's own explanation has to survive in
// detail(). This input fails while its encoding is converted, and that word is looked for.
TEST(XmlReaderErrors, DatabaseLoadErrorKeepsTheParsersWords) {
    test::TempDir temp;
    temp.write("bad.tdd", badInputs().front().bytes);
    testing::internal::CaptureStderr();
    EXPECT_THAT(
        [&] { LoadDatabaseFile(temp.file("bad.tdd")); },
        Throws<DatabaseLoadError>(Property(&DatabaseLoadError::detail, HasSubstr("conversion"))));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

}  // namespace
}  // namespace tz
