// A settings file that cannot be read gives the defaults and is never replaced
// by a write that could not see its keys.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/errors.h"
#include "platform/ini.h"
#include "tests/support/temp_dir.h"

namespace tz {
namespace {

using ::testing::StrEq;
using ::testing::ThrowsMessage;

TEST(IniUnreadable, AHugeFileReadsAsDefaultsAndIsNotReplaced) {
    test::TempDir dir;
    const std::string path = dir.file("options.ini");
    dir.write("options.ini", "[options]\ntips=-1\n");
    ASSERT_EQ(::truncate(path.c_str(), off_t{40} << 30), 0);  // holes, no disk space
    IniFile ini(path);
    EXPECT_EQ(ini.readString("options", "tips", "0"), "0");
    EXPECT_THAT(
        [&] { ini.writeString("options", "tips", "0"); },
        ThrowsMessage<FileWriteError>(StrEq("In " + path + " kann nicht geschrieben werden")));
    EXPECT_EQ(std::filesystem::file_size(path), std::uintmax_t{40} << 30);

    // Once it is a settings file again, it is read and written as usual.
    ASSERT_EQ(::truncate(path.c_str(), 18), 0);
    EXPECT_EQ(ini.readString("options", "tips", "0"), "-1");
    ini.writeString("options", "h2o", "20");
    EXPECT_EQ(test::TempDir::read(path), "[options]\ntips=-1\nh2o=20\n");
}

}  // namespace
}  // namespace tz
