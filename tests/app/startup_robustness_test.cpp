// Start-up never ends the program, and what the settings name is found from the
// program folder, wherever the program was started.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "app/main.h"
#include "app/program.h"
#include "database/database_file.h"
#include "tests/support/db_builder.h"
#include "tests/support/main_fixture.h"

namespace tz {
namespace {

namespace fs = std::filesystem;

// The one group is also the group of the one record, so the name in the group list tells which
// file was loaded.
std::string database(const std::string& group) {
    return test::Db{.groups = {group}, .records = {{"1", group}}};
}

// A file of 40 GB that takes no room: the start of a database, then holes.
void writeHugeSparseDatabase(const std::string& file) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // An ASSERT in here leaves this function, not the test that called it, and needs the function
    // to return void.
    ASSERT_GE(fd, 0);
    std::string head =
        "<?xml version=\"1.0\"?><tandorix><gruppen><inhalt>A</inhalt></gruppen><zutaten>";
    // 200 entries of 58 bytes make about 11.6 KB of well-formed beginning, so the first bytes
    // alone do not give the file away as something else.
    for (int i = 0; i < 200; ++i)
        head += "<index><id>1</id><beschreibung>Mais</beschreibung></index>";
    ASSERT_EQ(::write(fd, head.data(), head.size()), static_cast<ssize_t>(head.size()));
    // The 40 is an off_t before the shift: 40 << 30 is 42,949,672,960, which would overflow a
    // 32-bit int. The stretch past the head reads as zero bytes.
    ASSERT_EQ(::ftruncate(fd, off_t{40} << 30), 0);
    ::close(fd);
}

// Runs the test in another working directory and comes back.
class WorkingDirectory {
public:
    // The old directory is stored in the initialiser, before the body changes it.
    explicit WorkingDirectory(const fs::path& to) : before_(fs::current_path()) {
        fs::current_path(to);
    }
    // Being a destructor, this also runs when an ASSERT leaves the test early, so later tests do
    // not start in the wrong directory.
    ~WorkingDirectory() { fs::current_path(before_); }
    // A copy would set the directory back a second time, at a moment nobody expects.
    WorkingDirectory(const WorkingDirectory&) = delete;
    WorkingDirectory& operator=(const WorkingDirectory&) = delete;

private:
    fs::path before_;
};

// A desktop whose first message box fails, as a broken display might.
class FailingOnceUi : public test::FakeUi {
public:
    // The first call throws before it reaches FakeUi, so that message is not recorded; messages
    // holds the second call onwards.
    MsgResult message(const std::string& text, MsgType type, MsgButtons buttons) override {
        if (!failed_) {
            failed_ = true;
            throw AppError("Anzeige gestört");
        }
        return FakeUi::message(text, type, buttons);
    }

private:
    bool failed_ = false;
};

using StartupRobustness = test::MainWindowFixture;

TEST_F(StartupRobustness, HugeDatabaseFileGivesTheLoadErrorAndTheProgramStartsWithout) {
    writeHugeSparseDatabase(dir.file("riesig.tdd"));
    dir.write("options.ini", "[datenbank]\ndatei=" + dir.file("riesig.tdd") + "\n");
    Tfrm_main& m = start();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, kLoadError);
    EXPECT_EQ(ui.messages[0].type, MsgType::Error);
    EXPECT_EQ(m.StatusBar1[0], "Datensätze:");
    EXPECT_EQ(m.StatusBar1[1], "Keine DB-Datei gefunden !");
    // "Alle" stands alone because no group came from the file, not even the "A" at its readable
    // start.
    EXPECT_EQ(m.picker.ComboBox1Items, std::vector<std::string>{"Alle"});
}

// Two failures in a row: the broken database calls for a message, and showing that message throws.
// The constructor must catch this and report the exception's own text in a second box.
TEST_F(StartupRobustness, AFailureWhileStartingIsReportedAndTheWindowsStillExist) {
    dir.write("kaputt.tdd", "kein XML");
    dir.write("options.ini", "[datenbank]\ndatei=" + dir.file("kaputt.tdd") + "\n");
    FailingOnceUi failingUi;
    std::unique_ptr<Program> program;
    ASSERT_NO_THROW(program =
                        std::make_unique<Program>(failingUi, dir.path(), Locale::german(), [] {
                            return Date{2026, 12, 15};
                        }));
    ASSERT_EQ(failingUi.messages.size(), 1u);
    EXPECT_EQ(failingUi.messages[0].text, "Anzeige gestört");
    // The windows must be linked to each other even though the start was cut short.
    EXPECT_EQ(program->frm_main().windows.frm_over, &program->frm_over());
}

TEST_F(StartupRobustness, HugeSettingsFileStartsWithTheDefaults) {
    dir.write("options.ini", "[version]\nver=9\n");
    // Keeps the valid lines at the front and lengthens the file to 40 GB with a hole behind them.
    ASSERT_EQ(::truncate(dir.file("options.ini").c_str(), off_t{40} << 30), 0);
    Tfrm_main& m = start();
    // Nothing follows the "v", so the ver=9 at the start of the file was not taken either.
    EXPECT_EQ(m.Caption, "Tandorix-Zorezorire v");
    EXPECT_TRUE(m.mixFiles.historyItems.empty());
    EXPECT_TRUE(ui.messages.empty());
}

// The installed settings name the database without a folder; the working
// directory may hold a file of the same name that is not meant.
TEST_F(StartupRobustness, RelativeDatabasePathMeansTheProgramFolder) {
    // Same names, different groups: "Fremd" marks the files below the working directory, and
    // seeing it in the list would mean the path was resolved from there.
    test::TempDir elsewhere;
    elsewhere.write("default.tdd", database("Fremd"));
    fs::create_directory(dir.fsPath() / "Datenbank");
    dir.write("Datenbank/default.tdd", database("Eigen"));
    dir.write("eigen.tdd", database("Daneben"));
    fs::create_directory(elsewhere.fsPath() / "sub");
    elsewhere.write("sub/eigen.tdd", database("Fremd"));
    struct Case {
        // An empty group stands for a file that is not found: "sub/eigen.tdd" exists below the
        // working directory but not below the program folder, so the list keeps "Alle" alone.
        const char* datei;
        const char* group;
        const char* dbfiles;  // relative to the program folder
    } cases[] = {
        {"default.tdd", "Eigen", "Datenbank/default.tdd"},
        {"eigen.tdd", "Daneben", "eigen.tdd"},
        {"sub/eigen.tdd", "", "sub/eigen.tdd"},
        {"Datenbank/default.tdd", "Eigen", "Datenbank/default.tdd"},
    };
    // Declared after elsewhere and therefore destroyed before it, so the process has left that
    // folder when its TempDir goes.
    WorkingDirectory cwd(elsewhere.fsPath());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.datei);
        dir.write("options.ini", std::string("[datenbank]\ndatei=") + c.datei + "\n");
        Tfrm_main& m = start();
        // The path is joined without a slash, so dir.path() has to end in one. The bare
        // "default.tdd" is found in Datenbank, while "eigen.tdd" is found beside the settings.
        EXPECT_EQ(m.settings().currentDatabase(), dir.path() + c.dbfiles);
        const std::vector<std::string> groups =
            *c.group ? std::vector<std::string>{"Alle", c.group} : std::vector<std::string>{"Alle"};
        EXPECT_EQ(m.picker.ComboBox1Items, groups);
    }
    EXPECT_TRUE(ui.messages.empty());
}

}  // namespace
}  // namespace tz
