/*
 * Tests reading and writing single settings through IniFile, including several objects on one file
 * and writes that are refused. The fixture owns a temporary folder and the path of a settings file
 * that does not exist at first. Tests change the file either through IniFile or directly with
 * setFileText, which plays the part of another program. They then compare what a long-lived object
 * reports with the text on disk, so values remembered in memory must keep following the file.
 */
#include "platform/ini.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/errors.h"
#include "tests/support/temp_dir.h"

namespace tz {
namespace {

using ::testing::StrEq;
using ::testing::ThrowsMessage;

namespace fs = std::filesystem;

class IniFileTest : public testing::Test {
protected:
    std::string fileText() const { return test::TempDir::read(iniPath_); }
    // The file's lines without the blank ones between sections.
    std::string fileLines() const {
        std::string text = fileText();
        // Each search starts again from the front, so longer runs shrink as well: three line feeds
        // in a row become two and then one. Comparisons then do not depend on the blank lines
        // between sections.
        for (auto pos = text.find("\n\n"); pos != std::string::npos; pos = text.find("\n\n"))
            text.erase(pos, 1);
        return text;
    }
    // Goes around IniFile and replaces the whole text, so an existing IniFile object gets no
    // notice other than the changed file.
    void setFileText(const std::string& text) const {
        std::ofstream(iniPath_, std::ios::binary) << text;
    }

    test::TempDir temp_;
    const fs::path& dir_ = temp_.fsPath();
    // Built from temp_, so it must stay below it.
    std::string iniPath_ = temp_.file("options.ini");
};

TEST_F(IniFileTest, MissingFileSectionOrKeyGivesTheDefault) {
    IniFile ini(iniPath_);
    EXPECT_EQ(ini.readString("options", "h2o", "20"), "20");
    EXPECT_FALSE(fs::exists(iniPath_));  // reading never creates the file

    // The same object has already answered while the file was missing. It must pick up the new
    // file without being built again.
    setFileText("[options]\nh2o=35\n");
    EXPECT_EQ(ini.readString("options", "h2o", "20"), "35");
    EXPECT_EQ(ini.readString("options", "fett", "10"), "10");
    EXPECT_EQ(ini.readString("history", "datei1", "leer"), "leer");
}

TEST_F(IniFileTest, SectionsAndKeysIgnoreLetterCase) {
    setFileText("[Version]\nVer=1.2\n[datenbank]\ndatei=/a/B.tdd\n");
    IniFile ini(iniPath_);
    EXPECT_EQ(ini.readString("version", "ver", ""), "1.2");
    EXPECT_EQ(ini.readString("DATENBANK", "Datei", ""), "/a/B.tdd");

    // Written in a third spelling of section and key, the value must still land in the existing
    // entry.
    ini.writeString("DatenBank", "DATEI", "/c/d.tdd");
    EXPECT_EQ(ini.readString("datenbank", "datei", ""), "/c/d.tdd");
    EXPECT_EQ(fileText().find("/a/B.tdd"), std::string::npos);  // replaced, not added twice
}

TEST_F(IniFileTest, FirstWriteCreatesTheFileAndNewKeysGoToTheEndOfTheirSection) {
    IniFile ini(iniPath_);
    ini.writeString("datenbank", "datei", "/x/default.tdd");
    ini.writeString("options", "tips", "-1");
    ini.writeString("datenbank", "reload", "1");
    ini.writeString("options", "h2o", "20");
    // Writing a known key again changes it in place: tips stays ahead of h2o, although it is
    // written last.
    ini.writeString("options", "tips", "0");
    EXPECT_EQ(fileLines(),
              "[datenbank]\ndatei=/x/default.tdd\nreload=1\n[options]\ntips=0\nh2o=20\n");
}

TEST_F(IniFileTest, KeepsTheExistingOrderAndAppendsNewSectionsAtTheEnd) {
    setFileText("[version]\nver=1.0\n\n[options]\nrollservice=2,89\n");
    IniFile ini(iniPath_);
    ini.writeString("history", "datei1", "/m/a.tdx");
    // version is not the last section, so build has to be inserted before [options] and not
    // appended to the file.
    ini.writeString("version", "build", "7");
    EXPECT_EQ(
        fileLines(),
        "[version]\nver=1.0\nbuild=7\n[options]\nrollservice=2,89\n[history]\ndatei1=/m/a.tdx\n");
}

TEST_F(IniFileTest, UmlautsAndPunctuationReadBackExactly) {
    const std::string value = "/home/jürgen/Köder/Mischung für Größe 20mm; 50% = gut.tdx";
    {
        // The writer is gone before the reader is built, so the value can only come from the file.
        IniFile writer(iniPath_);
        writer.writeString("history", "datei1", value);
    }
    IniFile reader(iniPath_);
    EXPECT_EQ(reader.readString("history", "datei1", ""), value);
    EXPECT_NE(fileText().find("jürgen"), std::string::npos);  // stored as UTF-8 text
}

TEST_F(IniFileTest, SeesChangesMadeByAnotherWriter) {
    IniFile mine(iniPath_);
    mine.writeString("datenbank", "reload", "0");
    EXPECT_EQ(mine.readString("datenbank", "reload", ""), "0");

    // mine has just read "0" and is not told of this write. Its next read must return "1" all the
    // same.
    IniFile other(iniPath_);
    other.writeString("datenbank", "reload", "1");
    EXPECT_EQ(mine.readString("datenbank", "reload", ""), "1");

    setFileText("[datenbank]\nreload=0\ndatei=/neu.tdd\n");
    EXPECT_EQ(mine.readString("datenbank", "datei", ""), "/neu.tdd");
    mine.writeString("options", "tips", "-1");  // a write keeps the other writer's keys
    EXPECT_EQ(fileLines(), "[datenbank]\nreload=0\ndatei=/neu.tdd\n[options]\ntips=-1\n");

    // mine wrote tips=-1 itself, yet once the file is gone it has to give the default and not its
    // remembered value.
    fs::remove(iniPath_);
    EXPECT_EQ(mine.readString("options", "tips", "0"), "0");
}

TEST_F(IniFileTest, RefusedWriteThrowsAndDoesNotPretendTheValueWasStored) {
    // Root ignores permissions: the path is a folder, or its folder is a regular file.
    std::ofstream(dir_ / "plain") << "x";
    // Two shapes that refuse a write: iniPath_ itself becomes a folder, and this path has a
    // regular file where its folder should be.
    const std::string underFile = (dir_ / "plain" / "options.ini").string();
    fs::create_directory(iniPath_);
    for (const std::string& path : {iniPath_, underFile}) {
        IniFile ini(path);
        EXPECT_THAT(
            [&] { ini.writeString("options", "tips", "-1"); },
            ThrowsMessage<FileWriteError>(StrEq("In " + path + " kann nicht geschrieben werden")))
            << path;
        // The default "0" differs from the "-1" of the refused write, so a value kept in memory by
        // mistake would show here.
        EXPECT_EQ(ini.readString("options", "tips", "0"), "0") << path;
    }
}

TEST_F(IniFileTest, RefusedWriteKeepsTheFileAndTheValuesReadBefore) {
    setFileText("[options]\ntips=0\n");
    IniFile ini(iniPath_);
    EXPECT_EQ(ini.readString("options", "tips", ""), "0");
    // Replace the file by a folder so the next write is refused.
    fs::remove(iniPath_);
    fs::create_directory(iniPath_);
    // Only the type matters here, as the wording is checked in the test above.
    EXPECT_THROW(ini.writeString("options", "tips", "-1"), FileWriteError);
    fs::remove(iniPath_);
    // With the old text back in place, a read must give its "0" and no trace of the refused "-1".
    setFileText("[options]\ntips=0\n");
    EXPECT_EQ(ini.readString("options", "tips", ""), "0");
}

}  // namespace
}  // namespace tz
