// Listing sections and keys, and removing a section, for features that keep
// named sets of values in sections of their own.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/ini.h"
#include "tests/support/temp_dir.h"

namespace tz {
namespace {

using ::testing::StrEq;
using ::testing::ThrowsMessage;

using Names = std::vector<std::string>;

// path is initialised from dir and so has to follow it. The file itself does not exist until a
// test writes it.
struct IniSections : ::testing::Test {
    test::TempDir dir;
    std::string path = dir.file("options.ini");
};

TEST_F(IniSections, SectionsAndKeysAreListedInFileOrder) {
    dir.write(
        "options.ini",
        "; Kommentar\n[version]\nver=1\n[profil_B]\nz=1\na=2\n[Options]\ntips=0\n[profil_A]\n");
    IniFile ini(path);
    // Names come back in the spelling of the file, and a section without keys, such as profil_A,
    // is still listed.
    EXPECT_EQ(ini.sections(), (Names{"version", "profil_B", "Options", "profil_A"}));
    // The lookup ignores letter case, and the keys keep the file's order: z before a, not sorted.
    EXPECT_EQ(ini.keys("PROFIL_b"), (Names{"z", "a"}));
    EXPECT_EQ(ini.keys("profil_A"), Names{});
    EXPECT_EQ(ini.keys("fehlt"), Names{});
    // A new section goes behind the last one, while a new key in an existing section goes behind
    // that section's keys, here m after a.
    ini.writeString("profil_C", "x", "1");
    ini.writeString("profil_B", "m", "3");
    EXPECT_EQ(ini.sections(), (Names{"version", "profil_B", "Options", "profil_A", "profil_C"}));
    EXPECT_EQ(ini.keys("profil_B"), (Names{"z", "a", "m"}));
    EXPECT_EQ(IniFile(dir.file("nichts.ini")).sections(), Names{});
}

TEST_F(IniSections, RemovingASectionTakesItsKeysAndLeavesTheRest) {
    dir.write("options.ini", "[version]\nver=1\n\n[profil_B]\nz=1\n\n[options]\ntips=-1\n");
    IniFile ini(path);
    // This second object reads the value before the removal, so the later read proves that it
    // notices the changed file instead of answering from what it read earlier.
    IniFile other(path);
    EXPECT_EQ(other.readString("profil_B", "z", "<fehlt>"), "1");
    ini.removeSection("Profil_b");
    EXPECT_EQ(ini.sections(), (Names{"version", "options"}));
    EXPECT_EQ(other.readString("profil_B", "z", "<fehlt>"),
              "<fehlt>");  // seen by every reader at once
    const std::string text = test::TempDir::read(path);
    EXPECT_EQ(text.find("profil"), std::string::npos) << text;
    EXPECT_EQ(IniFile(path).readString("options", "tips", ""), "-1");
    EXPECT_EQ(IniFile(path).readString("version", "ver", ""), "1");
}

TEST_F(IniSections, ARefusedRemovalKeepsTheFileAndTheSection) {
    const std::string old = "[profil_B]\nz=1\n\n[options]\ntips=0\n";
    dir.write("options.ini", old);
    IniFile ini(path);
    const FileWriteCalls saved = fileWriteCalls();
    // The table of calls is shared by the whole process, so the saved copy has to be put back
    // before anything else writes a file. Failing at the rename means that the new content never
    // takes the place of the old.
    fileWriteCalls().rename = [](const char*, const char*) { return -1; };
    EXPECT_THAT(
        [&] { ini.removeSection("profil_B"); },
        ThrowsMessage<FileWriteError>(StrEq("In " + path + " kann nicht geschrieben werden")));
    fileWriteCalls() = saved;
    EXPECT_EQ(test::TempDir::read(path), old);
    EXPECT_EQ(ini.keys("profil_B"), Names{"z"});  // what is in memory follows the file again
    // Compares the number of entries with 1: the refused write has left no temporary file next to
    // options.ini.
    EXPECT_EQ(
        std::vector<std::string>{"options.ini"}.size(),
        static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(dir.fsPath()),
                                               std::filesystem::directory_iterator())));
}

TEST_F(IniSections, RemovingAMissingSectionWritesNothing) {
    // First without any file, where a removal must not create one, then with a file that lacks the
    // section.
    IniFile ini(path);
    ini.removeSection("profil_X");
    EXPECT_FALSE(std::filesystem::exists(path));
    dir.write("options.ini", "[options]\ntips=0\n");
    struct stat before {
    }, after{};
    // The inode number is taken before and after the call, because equal content alone could not
    // tell an untouched file from one rewritten with the same text.
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    ini.removeSection("profil_X");
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    EXPECT_EQ(before.st_ino, after.st_ino);  // a write would have replaced the file
    EXPECT_EQ(test::TempDir::read(path), "[options]\ntips=0\n");
}

}  // namespace
}  // namespace tz
