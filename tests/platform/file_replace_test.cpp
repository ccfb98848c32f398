// Replacing a file keeps what the user set up around it: links stay links,
// permission bits stay, and a file the user may not write is not replaced.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>

#include "database/database_file.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/ini.h"
#include "tests/support/temp_dir.h"

namespace tz {
namespace {

using ::testing::StrEq;
using ::testing::ThrowsMessage;

namespace fs = std::filesystem;

mode_t modeOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 07777;
}

std::size_t entryCount(const fs::path& dir) {
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
}

TEST(FileReplace, WritesThroughSymbolicLinksToTheirTarget) {
    struct Case {
        const char* what;
        const char* link;    // link as written into the link file
        const char* target;  // where the content must land, relative to the folder
    } cases[] = {
        {"relative link", "echt.ini", "echt.ini"},
        {"link into a subfolder", "unter/echt.ini", "unter/echt.ini"},
        {"link to a link", "zweiter.ini", "echt.ini"},
        {"link to a file yet to come", "unter/neu.ini", "unter/neu.ini"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        fs::create_directory(dir.fsPath() / "unter");
        dir.write("echt.ini", "alt");
        dir.write("unter/echt.ini", "alt");
        fs::create_symlink("echt.ini", dir.fsPath() / "zweiter.ini");
        fs::create_symlink(c.link, dir.fsPath() / "options.ini");
        writeFileAtomic(dir.file("options.ini"), "neu");
        EXPECT_TRUE(fs::is_symlink(dir.fsPath() / "options.ini"));
        EXPECT_EQ(fs::read_symlink(dir.fsPath() / "options.ini"), c.link);
        EXPECT_EQ(test::TempDir::read(dir.file(c.target)), "neu");
        EXPECT_EQ(entryCount(dir.fsPath()), 4u);  // no temporary file left beside the link
    }
}

TEST(FileReplace, AbsoluteLinkAndLinkLoop) {
    test::TempDir dir, other;
    other.write("db.tdd", "alt");
    fs::create_symlink(other.fsPath() / "db.tdd", dir.fsPath() / "db.tdd");
    IngredientDatabase db;
    db.records.emplace_back();
    SaveDatabaseFile(db, dir.file("db.tdd"), "d");
    EXPECT_TRUE(fs::is_symlink(dir.fsPath() / "db.tdd"));
    EXPECT_EQ(LoadDatabaseFile(other.file("db.tdd")).records.size(), 1u);
    EXPECT_EQ(entryCount(other.fsPath()), 1u);

    fs::create_symlink("b", dir.fsPath() / "a");
    fs::create_symlink("a", dir.fsPath() / "b");
    EXPECT_THROW(writeFileAtomic(dir.file("a"), "x"), FileWriteError);
    EXPECT_TRUE(fs::is_symlink(dir.fsPath() / "a"));
}

TEST(FileReplace, KeepsThePermissionBitsOfTheReplacedFile) {
    for (mode_t mode : {0600, 0640, 0644, 0664, 0755, 0620}) {
        SCOPED_TRACE(mode);
        test::TempDir dir;
        dir.write("f", "alt");
        ::chmod(dir.file("f").c_str(), mode);
        writeFileAtomic(dir.file("f"), "neu");
        EXPECT_EQ(modeOf(dir.file("f")), mode);
        EXPECT_EQ(test::TempDir::read(dir.file("f")), "neu");
    }
    test::TempDir dir;
    const mode_t before = ::umask(022);
    writeFileAtomic(dir.file("neu"), "x");
    ::umask(before);
    EXPECT_EQ(modeOf(dir.file("neu")), 0644u);
}

// A new file is made like any other program's: 0666 less the umask, so a user
// who keeps files private (umask 077) gets a private mix.
TEST(FileReplace, NewFilesFollowTheUmask) {
    const std::pair<mode_t, mode_t> cases[] = {
        {077, 0600}, {022, 0644}, {002, 0664}, {0, 0666}, {027, 0640}};
    const mode_t before = ::umask(022);
    for (const auto& [mask, expected] : cases) {
        SCOPED_TRACE(mask);
        test::TempDir dir;
        ::umask(mask);
        writeFileAtomic(dir.file("neu.tdx"), "x");
        EXPECT_EQ(modeOf(dir.file("neu.tdx")), expected);
        // Replacing keeps the mode whatever the umask says now.
        ::umask(077);
        writeFileAtomic(dir.file("neu.tdx"), "y");
        EXPECT_EQ(modeOf(dir.file("neu.tdx")), expected);
    }
    ::umask(before);
}

// Root passes access(), so the mode bits of the user's class decide.
TEST(FileReplace, RefusesAFileWhoseModeForbidsWriting) {
    for (mode_t mode : {0444, 0400, 0000, 0066, 0555}) {
        SCOPED_TRACE(mode);
        test::TempDir dir;
        dir.write("options.ini", "[options]\ntips=0\n");
        ::chmod(dir.file("options.ini").c_str(), mode);
        EXPECT_THAT([&] { writeFileAtomic(dir.file("options.ini"), "neu"); },
                    ThrowsMessage<FileWriteError>(
                        StrEq("Datei " + dir.file("options.ini") +
                              " kann nicht erstellt werden: Die Datei ist schreibgeschützt.")));
        IniFile ini(dir.file("options.ini"));
        EXPECT_THAT([&] { ini.writeString("options", "tips", "-1"); },
                    ThrowsMessage<FileWriteError>(
                        StrEq("In " + dir.file("options.ini") + " kann nicht geschrieben werden")));
        EXPECT_EQ(ini.readString("options", "tips", ""), "0");
        EXPECT_EQ(modeOf(dir.file("options.ini")), mode);
        EXPECT_EQ(entryCount(dir.fsPath()), 1u);
    }
}

// The class is the owner's, the group's or everybody's, never the best of them.
TEST(FileReplace, TheUsersClassOfTheModeDecidesAndTheOwnerStays) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can hand a file to someone else";
    struct Case {
        uid_t owner;
        gid_t group;
        mode_t mode;
        bool writable;
    } cases[] = {
        {4711, 4711, 0644, false},  // someone else's file, others may only read
        {4711, 4711, 0646, true},  {4711, 0, 0664, true},   // our group may write
        {4711, 0, 0646, false},    {0, 4711, 0466, false},  // ours, but the owner bits forbid it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.owner << ":" << c.group << " " << std::oct << c.mode);
        test::TempDir dir;
        dir.write("f", "alt");
        ASSERT_EQ(::chown(dir.file("f").c_str(), c.owner, c.group), 0);
        ::chmod(dir.file("f").c_str(), c.mode);
        if (c.writable) {
            writeFileAtomic(dir.file("f"), "neu");
            struct stat st {};
            ::stat(dir.file("f").c_str(), &st);
            EXPECT_EQ(st.st_uid, c.owner);
            EXPECT_EQ(st.st_gid, c.group);
            EXPECT_EQ(st.st_mode & 07777, c.mode);
        } else {
            EXPECT_THROW(writeFileAtomic(dir.file("f"), "neu"), FileWriteError);
        }
        EXPECT_EQ(test::TempDir::read(dir.file("f")), c.writable ? "neu" : "alt");
    }
}

}  // namespace
}  // namespace tz
