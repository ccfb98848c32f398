// Two running copies of the program write the same settings file at once:
// neither loses the other's keys.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/ini.h"
#include "tests/support/temp_dir.h"

namespace tz {
namespace {

constexpr int kKeysEach = 100;

// In a child process: its own file object writes its own keys, one at a time.
[[noreturn]] void writeKeys(const std::string& path, int copy) {
    int failures = 0;
    try {
        IniFile ini(path);
        for (int i = 0; i < kKeysEach; ++i)
            ini.writeString("kopie" + std::to_string(copy), "k" + std::to_string(i),
                            std::to_string(i));
    } catch (...) {
        ++failures;
    }
    ::_exit(failures);
}

TEST(IniProcesses, TwoCopiesWritingAtOnceKeepEachOthersKeys) {
    test::TempDir dir;
    dir.write("options.ini", "[options]\ntips=0\n");
    const std::string path = dir.file("options.ini");
    pid_t children[2] = {};
    for (int copy = 0; copy < 2; ++copy) {
        children[copy] = ::fork();
        ASSERT_GE(children[copy], 0);
        if (children[copy] == 0) writeKeys(path, copy);
    }
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
    const IniFile ini(path);
    int missing = 0;
    for (int copy = 0; copy < 2; ++copy)
        for (int i = 0; i < kKeysEach; ++i)
            if (ini.readString("kopie" + std::to_string(copy), "k" + std::to_string(i), "") !=
                std::to_string(i))
                ++missing;
    EXPECT_EQ(missing, 0);
    EXPECT_EQ(ini.readString("options", "tips", ""), "0");
    // Nothing but the settings file is left in the folder.
    int entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.fsPath()))
        ++entries;
    EXPECT_EQ(entries, 1);
}

}  // namespace
}  // namespace tz
