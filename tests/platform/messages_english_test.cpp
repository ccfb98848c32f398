// The platform's messages in English: each is one translated sentence with
// its values filled in, not German pieces around English ones.
#include <gtest/gtest.h>

#include <new>

#include "platform/csv.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/ini.h"
#include "platform/numbers.h"
#include "platform/xml.h"
#include "tests/support/language.h"
#include "tests/support/temp_dir.h"

namespace tz {
namespace {

// Runs the call and copies the text of the expected error before the exception object goes away.
// An error of another type is not caught here and fails the test by leaving it.
template <typename Error, typename Call>
std::string messageOf(Call call) {
    try {
        call();
    } catch (const Error& error) {
        return error.what();
    }
    // Matches none of the expected sentences, so a call that does not throw shows up as a failed
    // comparison.
    return "(no error)";
}

TEST(PlatformMessagesEnglish, NumbersFilesCsvXmlAndSettingsSpeakEnglish) {
    const test::TempDir dir;
    dir.write("broken.xml", "<a><b></a>");
    // The folder "gone" is not created, so the same path serves for a refused write and for a
    // refused read.
    const std::string missing = dir.file("gone/new.tdd");
    const test::EnglishTexts english;
    EXPECT_EQ(messageOf<ConversionError>([] { parseInt("zwölf"); }),
              "''zwölf'' is not a valid whole number");
    EXPECT_EQ(messageOf<ConversionError>([] { parseFloat("1.5x", Locale::german()); }),
              "'1.5x' is not a valid number");
    // The product exceeds the range of a double and becomes infinity, for which there is no text.
    EXPECT_EQ(messageOf<MathError>([] { formatGeneral(1e308 * 10, Locale::german()); }),
              "Number too large");
    EXPECT_EQ(messageOf<FileWriteError>([&] { writeFileAtomic(missing, "x"); }),
              "File " + missing + " cannot be created: The folder does not exist.");
    EXPECT_EQ(messageOf<FileReadError>([&] { readFileBounded(missing, 10); }),
              "File " + missing + " cannot be read");
    const std::string xml = dir.file("broken.xml");
    // The file has ten bytes and the bound is 4, so the size is reported and not the unclosed <b>
    // tag.
    EXPECT_EQ(messageOf<FileTooLargeError>([&] { XmlDocument().load(xml, 4); }),
              "File " + xml + " is too large");
    EXPECT_EQ(messageOf<CsvError>([] {
                  CsvReader reader("\"a\";b\"c\n", ';', 4);
                  CsvRecord record;
                  // The loop body is empty on purpose: records are read until the stray quotation
                  // mark in b"c makes the reader throw.
                  while (reader.next(record)) {
                  }
              }),
              "CSV file, line 1: A quotation mark stands in the middle of the field.");
    // Built directly to check the longer form, which names the column by number and by title.
    EXPECT_EQ(CsvError(3, 4, "Price", "empty").what(),
              std::string("CSV file, line 3, column 4 (Price): empty"));
    EXPECT_EQ(errorText(std::bad_alloc()), "Not enough memory: the operation was cancelled.");
    EXPECT_EQ(messageOf<IniValueError>([&] {
                  IniFile ini(dir.file("options.ini"));
                  // Key and value are passed on as given: only the sentence around "Name" is
                  // translated.
                  ini.writeString("Optionen", "Name", "two\nlines");
              }),
              "The value for \"Name\" contains a line break and cannot be stored in the settings.");
}

}  // namespace
}  // namespace tz
