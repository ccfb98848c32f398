// A settings value is one line of the file: a value that would break out of
// it is refused before anything is written.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/errors.h"
#include "platform/ini.h"
#include "tests/support/temp_dir.h"

namespace tz {
namespace {

using ::testing::StrEq;
using ::testing::ThrowsMessage;

// datei2 is the last key of its section and another section follows, so a value that spilled over
// its line would change what is read from either of them.
const char* const kFile = "[history]\ndatei1=/home/a/eins.tdx\ndatei2=leer\n\n[options]\ntips=0\n";

TEST(IniValues, LineBreaksAreRefusedAndTheFileStaysAsItWas) {
    // The second to last value would add an [options] section of its own if it were written as it
    // stands. The last one has an explicit length of 8 to carry a zero byte, which is refused with
    // the same message as a line break.
    const std::string bad[] = {
        "/home/a/zwei\n.tdx",   "/home/a/zwei\r\n.tdx",      "zwei\r",
        "\n[options]\ntips=-1", std::string("zwei\0[x]", 8),
    };
    for (const std::string& value : bad) {
        SCOPED_TRACE(testing::PrintToString(value));
        // Each value gets a fresh folder, so one that slipped through could not affect the check
        // of the next.
        test::TempDir dir;
        dir.write("options.ini", kFile);
        IniFile ini(dir.file("options.ini"));
        EXPECT_THAT([&] { ini.writeString("history", "datei2", value); },
                    ThrowsMessage<IniValueError>(StrEq(
                        "Der Wert für \"datei2\" enthält einen Zeilenumbruch und kann nicht in den "
                        "Einstellungen gespeichert werden.")));
        // Both sides are checked: the text on disk is byte for byte the old one, and the object
        // that refused the value still answers with the old one.
        EXPECT_EQ(test::TempDir::read(dir.file("options.ini")), kFile);
        EXPECT_EQ(ini.readString("history", "datei2", ""), "leer");
        EXPECT_EQ(ini.readString("options", "tips", ""), "0");
        EXPECT_FALSE(iniValueAllowed(value));
    }
}

TEST(IniValues, NamesWithLineBreaksAreRefusedTooAndTheErrorIsAnAppError) {
    test::TempDir dir;
    IniFile ini(dir.file("options.ini"));
    // Catching by AppError shows that a general handler for the program's errors also receives
    // this one.
    EXPECT_THROW(ini.writeString("options\n[x]", "tips", "0"), AppError);
    EXPECT_THROW(ini.writeString("options", "tips\r\nh2o", "0"), IniValueError);
    // The refusal comes before the file is created, not after an empty one has been left behind.
    EXPECT_FALSE(std::filesystem::exists(dir.file("options.ini")));
}

TEST(IniValues, EverythingElseOnOneLineIsWrittenAsItIs) {
    // Tabs inside a value, comment and section signs and control characters other than line breaks
    // are allowed.
    const std::string good[] = {"a\tb", "Köder für Größe 20 €", "=;#[x]", "leer", "", "\x01\x7F"};
    test::TempDir dir;
    dir.write("options.ini", kFile);
    IniFile ini(dir.file("options.ini"));
    for (const std::string& value : good) {
        EXPECT_TRUE(iniValueAllowed(value));
        ini.writeString("history", "datei2", value);
        // A new object has to read the file. The default "?" tells a stored empty value, which
        // gives "", from a key that is missing.
        EXPECT_EQ(IniFile(dir.file("options.ini")).readString("history", "datei2", "?"), value);
        EXPECT_EQ(IniFile(dir.file("options.ini")).readString("options", "tips", "?"), "0");
    }
}

// A read strips blanks around a value, so the file cannot hold them: such a
// value is refused with its own message, and whatever is written, the same
// object gives exactly what a fresh read of the file gives.
TEST(IniValues, BlanksAtEitherEndAreRefusedAndTheCacheReadsLikeTheFile) {
    // Blanks count at the ends only: "a b " is refused for its last character, not for the one in
    // the middle. Tabs count as blanks too.
    const std::string bad[] = {"datei ", " datei", "\t/home/a/zwei.tdx", "/home/a/zwei.tdx\t",
                               " ",      "a b "};
    for (const std::string& value : bad) {
        SCOPED_TRACE(testing::PrintToString(value));
        test::TempDir dir;
        dir.write("options.ini", kFile);
        IniFile ini(dir.file("options.ini"));
        EXPECT_THAT(
            [&] { ini.writeString("history", "datei2", value); },
            ThrowsMessage<IniValueError>(StrEq("Der Wert für \"datei2\" beginnt oder endet mit "
                                               "einem Leerzeichen und kann nicht so "
                                               "in den Einstellungen gespeichert werden.")));
        EXPECT_EQ(test::TempDir::read(dir.file("options.ini")), kFile);
        EXPECT_EQ(ini.readString("history", "datei2", ""), "leer");
        // The two checks answer different questions. These values stay on one line and so are
        // allowed, but a read would strip them, so they are not kept as written.
        EXPECT_FALSE(iniValueKeptAsWritten(value));
        EXPECT_TRUE(iniValueAllowed(value));
    }
    test::TempDir dir;
    IniFile ini(dir.file("options.ini"));
    // Section and key names follow the same rule as values.
    EXPECT_THROW(ini.writeString("options ", "tips", "0"), IniValueError);
    EXPECT_THROW(ini.writeString("options", " tips", "0"), IniValueError);
    EXPECT_FALSE(std::filesystem::exists(dir.file("options.ini")));

    // These look like syntax but must survive: "=b" gives the line datei1==b, which has to be
    // split at its first equals sign. Quotation marks are kept and not taken off.
    const std::string good[] = {"a b", "x\ty", "", "\"quoted\"", "=b", "a;b", "#1", "[x]"};
    for (const std::string& value : good) {
        SCOPED_TRACE(testing::PrintToString(value));
        EXPECT_TRUE(iniValueKeptAsWritten(value));
        ini.writeString("history", "datei1", value);
        EXPECT_EQ(ini.readString("history", "datei1", "?"), value);
        EXPECT_EQ(IniFile(dir.file("options.ini")).readString("history", "datei1", "?"), value);
    }
}

}  // namespace
}  // namespace tz
