/*
 * Checks the file helpers against real files in a temporary folder: existence, splitting a name
 * off a path, atomic replacement, bounded reading, finding the program's folder and resolving
 * relative paths. The fixture hands out paths inside that folder and counts its entries, so a test
 * can see both the content of a target and whether a write left a temporary file beside it.
 * Refusals are provoked by the kind of entry standing at a path rather than by permissions. The
 * path helpers that need no disk content run as plain tests on tables of inputs.
 */
#include "platform/files.h"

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

using ::testing::_;
using ::testing::AllOf;
using ::testing::Not;
using ::testing::Property;
using ::testing::Throws;
using ::testing::WhenDynamicCastTo;

namespace fs = std::filesystem;

class FilesTest : public testing::Test {
protected:
    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    static std::string readAll(const std::string& file) { return test::TempDir::read(file); }
    static void writeText(const std::string& file, const std::string& text) {
        std::ofstream(file, std::ios::binary) << text;
    }
    // Counts the direct entries only, without descending into folders, so an entry made inside a
    // subfolder needs a count of its own.
    std::size_t entryCount() const {
        return static_cast<std::size_t>(
            std::distance(fs::directory_iterator(dir_), fs::directory_iterator()));
    }

    test::TempDir temp_;
    // A reference into temp_, which must therefore be declared first: members are built in
    // declaration order.
    const fs::path& dir_ = temp_.fsPath();
};

TEST_F(FilesTest, FileExistsOnlyForRegularFiles) {
    writeText(path("a.txt"), "x");
    EXPECT_TRUE(fileExists(path("a.txt")));
    EXPECT_FALSE(fileExists(path("missing.txt")));
    EXPECT_FALSE(fileExists(dir_.string()));
}

TEST(FileNamePart, AfterTheLastSlashOrBackslash) {
    const std::pair<const char*, const char*> cases[] = {
        {"/home/u/mix.tdx", "mix.tdx"},
        {"C:\\Daten\\a.tdd", "a.tdd"},
        {"plain.tdd", "plain.tdd"},
        {"/x/", ""},
        {"a/b\\c", "c"},
    };
    for (const auto& [in, expected] : cases) EXPECT_EQ(fileNamePart(in), expected) << in;
}

TEST_F(FilesTest, WriteFileAtomicCreatesAndReplacesWithoutLeftovers) {
    const std::string target = path("out.tdd");
    // The explicit length keeps the zero byte, at which a plain C string would end after "a". The
    // five bytes are a, 0, b, 0xFC and a line feed, so a text-mode or string-length mistake would
    // show.
    const std::string bytes("a\0b\xFC\n", 5);
    writeFileAtomic(target, bytes);
    EXPECT_EQ(readAll(target), bytes);
    // A long old content followed by a short one shows that nothing of the 10000 bytes remains
    // behind "short".
    writeText(path("out.tdd"), std::string(10000, 'x'));
    writeFileAtomic(target, "short");
    EXPECT_EQ(readAll(target), "short");
    writeFileAtomic(target, "");
    EXPECT_EQ(readAll(target), "");
    EXPECT_EQ(entryCount(), 1u);  // no temporary file left behind
}

TEST_F(FilesTest, RefusedWriteThrowsAndLeavesTheOldFileWhole) {
    // Root ignores permissions, so the refusals come from the file system's shape.
    writeText(path("plain"), "old");
    // "plain" is a regular file, so a path that goes through it can never be opened or created.
    const std::string underFile = path("plain") + "/x.tdd";
    fs::create_directory(path("folder"));
    writeText(path("folder") + "/keep", "k");
    const std::pair<std::string, std::string> cases[] = {
        {underFile, "Ein Teil des Pfads ist kein Ordner."},
        {path("folder"), "An dieser Stelle steht ein Ordner."},
        {path("missing") + "/x.tdd", "Der Ordner fehlt."},
    };
    for (const auto& c : cases) {
        const std::string& target = c.first;
        const std::string& reason = c.second;
        EXPECT_THAT([&] { writeFileAtomic(target, "new"); },
                    ThrowsMessage<FileWriteError>(
                        StrEq("Datei " + target + " kann nicht erstellt werden: " + reason)))
            << target;
    }
    EXPECT_EQ(readAll(path("plain")), "old");
    EXPECT_TRUE(fs::is_directory(path("folder")));
    EXPECT_EQ(entryCount(), 2u);  // the temporary file of the refused rename is gone
    // The one entry is "keep": the folder was neither emptied nor given a stray file.
    EXPECT_EQ(std::distance(fs::directory_iterator(path("folder")), fs::directory_iterator()), 1);
}

TEST(ExecutableFolder, IsTheFolderOfTheRunningProgram) {
    const std::string folder = executableFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '/');
    EXPECT_EQ(folder.front(), '/');
    // Compares the identity of the files and not their spelling, so the folder may be written
    // differently from the link target as long as both lead to the same program.
    EXPECT_TRUE(
        fs::equivalent(fs::path(folder) / fileNamePart(fs::read_symlink("/proc/self/exe").string()),
                       "/proc/self/exe"));
}

TEST_F(FilesTest, ReadFileBoundedGivesTheBytesUpToItsBoundAndNoFurther) {
    const std::string bytes("a\0b\x1f\x8b", 5);
    writeText(path("f"), bytes);
    // The bound is inclusive: five bytes pass with a bound of 5 and are refused with 4. A larger
    // bound adds no padding.
    EXPECT_EQ(readFileBounded(path("f"), 5), bytes);
    EXPECT_EQ(readFileBounded(path("f"), 100), bytes);
    EXPECT_THROW(readFileBounded(path("f"), 4), FileTooLargeError);
    writeText(path("leer"), "");
    // An empty file fits even a bound of 0, so zero does not mean a refusal here.
    EXPECT_EQ(readFileBounded(path("leer"), 0), "");
    // The size the kernel reports for /proc files is 0: the bound holds while reading.
    EXPECT_THROW(readFileBounded("/proc/self/maps", 4), FileTooLargeError);
    // EXPECT_THROW also accepts classes derived from FileReadError, so the exact kind of error for
    // a missing file is settled by the matcher further down.
    EXPECT_THROW(readFileBounded(path("fehlt"), 10), FileReadError);
    EXPECT_THROW(readFileBounded(dir_.string(), 10), FileReadError);
    // A missing file is not reported as too large.
    EXPECT_THAT([&] { readFileBounded(path("fehlt"), 10); },
                Throws<FileReadError>(
                    AllOf(Property(&FileReadError::what,
                                   StrEq("Datei " + path("fehlt") + " kann nicht gelesen werden")),
                          Not(WhenDynamicCastTo<const FileTooLargeError&>(_)))));
}

}  // namespace
}  // namespace tz

namespace tz {
namespace {
// The program folder is put in front of relative paths only. An absolute path comes back
// unchanged, and an empty one stays empty instead of turning into the folder itself.
TEST(ResolvePath, RelativePathsMeanTheProgramFolder) {
    struct Case {
        const char* path;
        const char* expected;
    } cases[] = {
        {"default.tdd", "/opt/tz/default.tdd"},
        {"Datenbank/default.tdd", "/opt/tz/Datenbank/default.tdd"},
        {"/home/a/mix.tdd", "/home/a/mix.tdd"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(resolvePath("/opt/tz/", c.path), c.expected) << c.path;
}

}  // namespace
}  // namespace tz
