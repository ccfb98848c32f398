#include "platform/data_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace tz {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

const char* const kInstalledIni = "[version]\nver=1.0.0\n[datenbank]\ndatei=default.tdd\n";
const char* const kDefaultDb = "<?xml version=\"1.0\"?><tandorix/>";
const char* const kOtherDb = "<tandorix><x/></tandorix>";

std::size_t entryCount(const std::string& folder) {
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

// A program file's folder beside its data (copied folder) or an installed tree
// (bin/ and share/tandorix-zorezorire/), with HOME in the same temporary folder.
class DataFolderTest : public testing::Test {
protected:
    void SetUp() override { fresh(); }
    // Starts over in an empty folder.
    void fresh() {
        root_ = std::make_unique<TempDir>();
        fs::create_directories(root_->fsPath() / "home");
    }

    std::string path(const std::string& rel) const { return root_->path() + rel; }
    void write(const std::string& rel, const std::string& bytes) const {
        fs::create_directories(fs::path(path(rel)).parent_path());
        root_->write(rel, bytes);
    }
    static std::string read(const std::string& file) { return TempDir::read(file); }
    // Lays the program's data into folder (relative, with trailing '/').
    void layData(const std::string& folder) const {
        write(folder + "options.ini", kInstalledIni);
        write(folder + "Datenbank/default.tdd", kDefaultDb);
        write(folder + "Datenbank/other.tdd", kOtherDb);
    }
    UserFolders env() const { return UserFolders{"", path("home")}; }
    std::string userFolder() const { return path("home/.local/share/tandorix-zorezorire/"); }
    // A probe that refuses the given folder and tries everything else for real.
    static FolderProbe refusing(const std::string& folder) {
        return [folder](const std::string& f) { return f != folder && canCreateFiles(f); };
    }

    std::unique_ptr<TempDir> root_;
};

TEST_F(DataFolderTest, CanCreateFilesTriesAndLeavesNothingBehind) {
    fs::create_directories(path("empty"));
    write("plain", "x");
    EXPECT_TRUE(canCreateFiles(path("empty/")));
    EXPECT_TRUE(canCreateFiles(path("empty")));
    EXPECT_EQ(entryCount(path("empty")), 0u);
    // Root may write anywhere a mode allows; /proc refuses even root.
    EXPECT_FALSE(canCreateFiles("/proc/"));
    EXPECT_FALSE(canCreateFiles(path("missing/")));
    EXPECT_FALSE(canCreateFiles(path("plain/")));
}

TEST(PerUserFolder, ComesFromXdgDataHomeOrHome) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"/x/data", "/home/u", "/x/data/tandorix-zorezorire/"},
        {"/x/data/", "/home/u", "/x/data/tandorix-zorezorire/"},
        {"", "/home/u", "/home/u/.local/share/tandorix-zorezorire/"},
        {"relative/data", "/home/u/", "/home/u/.local/share/tandorix-zorezorire/"},
        {"", "", ""},
        {"", "relative", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(perUserFolder(UserFolders{c.xdg, c.home}), c.expected)
            << c.xdg << " | " << c.home;
    }
}

TEST(InstalledDataFolder, LiesUnderShareBesideBin) {
    EXPECT_EQ(installedDataFolder("/opt/tz/bin/"), "/opt/tz/share/tandorix-zorezorire/");
    EXPECT_EQ(installedDataFolder("/usr/bin"), "/usr/share/tandorix-zorezorire/");
}

TEST_F(DataFolderTest, AWritableProgramFolderIsUsedAsItIs) {
    struct Case {
        const char* name;
        const char* exe;                // folder of the program file
        std::vector<const char*> data;  // folders the data is laid into
        const char* expected;           // chosen folder
    };
    const Case cases[] = {
        {"copied folder", "app/", {"app/"}, "app/"},
        {"copied folder beside an installed tree",
         "bin/",
         {"bin/", "share/tandorix-zorezorire/"},
         "bin/"},
        {"no data anywhere", "bin/", {}, "bin/"},
    };
    for (const auto& c : cases) {
        fresh();
        fs::create_directories(path(c.exe));
        for (const char* folder : c.data) layData(folder);
        EXPECT_EQ(chooseProgramFolder(path(c.exe), env(), canCreateFiles), path(c.expected))
            << c.name;
        EXPECT_FALSE(fs::exists(path("home/.local"))) << c.name;
    }
}

TEST_F(DataFolderTest, AReadOnlyProgramFolderGivesASeededPerUserFolder) {
    struct Case {
        const char* name;
        const char* exe;
        const char* data;
    };
    const Case cases[] = {
        {"installed tree", "bin/", "share/tandorix-zorezorire/"},
        {"copied folder on a read-only medium", "app/", "app/"},
    };
    for (const auto& c : cases) {
        fresh();
        fs::create_directories(path(c.exe));
        layData(c.data);
        const std::string chosen = chooseProgramFolder(path(c.exe), env(), refusing(path(c.data)));
        ASSERT_EQ(chosen, userFolder()) << c.name;
        EXPECT_EQ(read(chosen + "options.ini"), kInstalledIni) << c.name;
        EXPECT_EQ(read(chosen + "Datenbank/default.tdd"), kDefaultDb) << c.name;
        EXPECT_EQ(read(chosen + "Datenbank/other.tdd"), kOtherDb) << c.name;
        EXPECT_EQ(entryCount(chosen), 2u) << c.name;
        EXPECT_EQ(fs::status(chosen).permissions() & fs::perms::all, fs::perms::owner_all)
            << c.name;
        // The installed files stay as they were.
        EXPECT_EQ(read(path(c.data) + "options.ini"), kInstalledIni) << c.name;
        EXPECT_EQ(entryCount(path(c.data)), 2u) << c.name;
    }
}

TEST_F(DataFolderTest, AnInstalledProgramUsesThePerUserFolderEvenWhereItMayWrite) {
    // Root may write the installed tree; its settings must still not land there,
    // or every user created later would be seeded with them.
    struct Case {
        const char* name;
        std::vector<const char*> besideProgram;  // files laid beside the program file
    };
    const Case cases[] = {
        {"nothing beside the program", {}},
        {"a database folder but no settings beside the program", {"bin/Datenbank/mine.tdd"}},
    };
    for (const auto& c : cases) {
        fresh();
        fs::create_directories(path("bin"));
        layData("share/tandorix-zorezorire/");
        for (const char* file : c.besideProgram) write(file, "x");
        const std::string chosen = chooseProgramFolder(path("bin/"), env(), canCreateFiles);
        ASSERT_EQ(chosen, userFolder()) << c.name;
        EXPECT_EQ(read(chosen + "options.ini"), kInstalledIni) << c.name;
        EXPECT_EQ(read(chosen + "Datenbank/other.tdd"), kOtherDb) << c.name;
        EXPECT_EQ(entryCount(path("share/tandorix-zorezorire/")), 2u) << c.name;
    }
}

TEST_F(DataFolderTest, XdgDataHomeNamesThePerUserFolder) {
    layData("share/tandorix-zorezorire/");
    const UserFolders xdg{path("xdg/data"), path("home")};
    const std::string chosen =
        chooseProgramFolder(path("bin/"), xdg, refusing(path("share/tandorix-zorezorire/")));
    EXPECT_EQ(chosen, path("xdg/data/tandorix-zorezorire/"));
    EXPECT_EQ(read(chosen + "options.ini"), kInstalledIni);
    EXPECT_FALSE(fs::exists(path("home/.local")));
}

TEST_F(DataFolderTest, TheUsersFilesAreNeverReplaced) {
    layData("share/tandorix-zorezorire/");
    const FolderProbe probe = refusing(path("share/tandorix-zorezorire/"));
    write("home/.local/share/tandorix-zorezorire/options.ini", "[options]\ntips=0\n");
    write("home/.local/share/tandorix-zorezorire/Datenbank/default.tdd", "mine");
    // A later start with the user's settings in place copies nothing.
    chooseProgramFolder(path("bin/"), env(), probe);
    EXPECT_EQ(read(userFolder() + "options.ini"), "[options]\ntips=0\n");
    EXPECT_EQ(read(userFolder() + "Datenbank/default.tdd"), "mine");
    EXPECT_FALSE(fs::exists(userFolder() + "Datenbank/other.tdd"));

    // A first start cut short before options.ini fills in what is missing, nothing else.
    fs::remove(userFolder() + "options.ini");
    chooseProgramFolder(path("bin/"), env(), probe);
    EXPECT_EQ(read(userFolder() + "options.ini"), kInstalledIni);
    EXPECT_EQ(read(userFolder() + "Datenbank/default.tdd"), "mine");
    EXPECT_EQ(read(userFolder() + "Datenbank/other.tdd"), kOtherDb);
}

TEST_F(DataFolderTest, ACopyThatFailsLeavesTheRestSeeded) {
    layData("share/tandorix-zorezorire/");
    write("home/.local/share/tandorix-zorezorire/Datenbank", "a file where the folder belongs");
    const std::string chosen =
        chooseProgramFolder(path("bin/"), env(), refusing(path("share/tandorix-zorezorire/")));
    EXPECT_EQ(chosen, userFolder());
    EXPECT_EQ(read(chosen + "options.ini"), kInstalledIni);
    EXPECT_EQ(read(chosen + "Datenbank"), "a file where the folder belongs");
    EXPECT_EQ(entryCount(chosen), 2u);  // no temporary file left behind
}

TEST_F(DataFolderTest, WithoutAUsablePerUserFolderTheProgramFolderStays) {
    layData("share/tandorix-zorezorire/");
    const std::string installed = path("share/tandorix-zorezorire/");
    write("plainfile", "x");
    const UserFolders envs[] = {
        {"", ""},                     // no home at all
        {"", path("plainfile")},      // home is a file
        {"/proc/tandorix-test", ""},  // a folder nobody may create
    };
    for (const auto& e : envs) {
        EXPECT_EQ(chooseProgramFolder(path("bin/"), e, refusing(installed)), installed)
            << e.home << e.xdgDataHome;
    }
}

TEST_F(DataFolderTest, TheRealTryDecidesEvenForRoot) {
    // /proc/ holds no program files and refuses every user; the per-user folder
    // is made, with nothing to seed it from.
    const std::string chosen = chooseProgramFolder("/proc/", env());
    EXPECT_EQ(chosen, userFolder());
    EXPECT_EQ(entryCount(chosen), 0u);
}

}  // namespace
}  // namespace tz
