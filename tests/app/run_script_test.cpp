// ./run.sh builds the program alone: a newcomer's first start must not wait
// for every test. The scripts run here against a recording stand-in for cmake.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/temp_dir.h"

namespace tz {
namespace {

// Creates the parent folder first, so callers may name bin/ or build/ before they exist. The
// temporary stream is closed before the permissions are set, so the script is complete on disk
// when it is run.
void writeExecutable(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
}

TEST(RunScript, BuildsOnlyTheProgramThenStartsIt) {
    test::TempDir dir;
    const std::filesystem::path root = dir.path();
    for (const char* script : {"run.sh", "scripts_common.sh"})
        std::filesystem::copy_file(std::filesystem::path(TZ_SOURCE_DIR) / script, root / script);
    const std::string log = (root / "calls.log").string();
    // Appending keeps the calls in the order they were made, one line per call, which is what lets
    // the checks below read them in sequence.
    writeExecutable(root / "bin/cmake", "#!/bin/sh\necho \"cmake $*\" >> '" + log + "'\n");
    // Every package counts as installed.
    writeExecutable(root / "bin/dpkg-query", "#!/bin/sh\nprintf 'install ok installed'\n");
    writeExecutable(root / "build/tandorix", "#!/bin/sh\necho \"tandorix $*\" >> '" + log + "'\n");

    const std::string command = "PATH='" + (root / "bin").string() + "':\"$PATH\" bash '" +
                                (root / "run.sh").string() + "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);

    std::ifstream in(log);
    std::string configure, build, start, extra;
    std::getline(in, configure);
    std::getline(in, build);
    std::getline(in, start);
    // rfind with position 0 matches at the start only, so this is a prefix test and further
    // arguments may follow.
    EXPECT_EQ(configure.rfind("cmake -S . -B build -G Ninja", 0), 0u) << configure;
    EXPECT_EQ(build.rfind("cmake --build build", 0), 0u) << build;
    EXPECT_NE(build.find("--target tandorix"), std::string::npos) << build;
    // The blank at the end comes from echoing "tandorix $*" with no arguments.
    EXPECT_EQ(start, "tandorix ");
    // A fourth line would mean one more call than configure, build and start.
    EXPECT_FALSE(std::getline(in, extra)) << extra;
}

}  // namespace
}  // namespace tz
