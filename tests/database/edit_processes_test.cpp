// Two copies of the program edit the same database and the same settings: the
// second "Speichern" does not silently replace what the first one saved, and
// neither loses the other's settings.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "database/database_file.h"
#include "platform/changed_file.h"
#include "tests/database/edit_fixture.h"

namespace tz {
namespace {

// In another process, the other copy of the program: its editor shows the
// database, deletes the first record and saves it over the same file, and it
// stores a setting of its own.
void otherCopySaves(const test::TempDir& dir, const std::string& file) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        int code = 1;
        try {
            test::FakeUi ui;
            Settings settings(dir.path());
            ListSortState order;
            Tfrm_db other(ui, settings, Locale::german(), [] { return Date{2026, 12, 16}; });
            other.listOrder = &order;
            other.FormCreate();
            other.FormShow();
            other.ListView1SelectItem(0);
            ui.answers.push_back(MsgResult::Yes);  // "Wollen Sie die Zeile wirklich löschen?"
            other.Lschen1Click();
            ui.saveAnswers.push_back(file);
            other.Button4Click();
            settings.setEggCalc(true);
            code = ui.messages.back().text == "Datei shared.tdd wurde erfolgreich gespeichert!" ? 0
                                                                                                : 2;
        } catch (...) {
        }
        ::_exit(code);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
}

class EditorProcesses : public test::EditorTest {
protected:
    std::string file;
    std::string savedByOther;

    void SetUp() override {
        file = write("shared.tdd", test::EditorDb{});
        showWith(file);
        settings.setTips(true);
        otherCopySaves(dir, file);
        savedByOther = test::TempDir::read(file);
        ASSERT_EQ(LoadDatabaseFile(file).records.size(), 2u);
    }
};

TEST_F(EditorProcesses, SavingOverTheOtherCopysSaveAsksFirst) {
    struct Case {
        const char* what;
        std::vector<MsgResult> answers;
        std::vector<std::optional<std::string>> dialogs;  // "" stands for the shared file
        std::size_t recordsInShared;
        std::size_t dialogsShown;
    };
    const std::vector<Case> cases{
        {"Abbrechen keeps the other copy's save", {MsgResult::Cancel}, {""}, 2, 1},
        {"Ja overwrites it", {MsgResult::Yes}, {""}, 3, 1},
        {"Nein offers Speichern unter", {MsgResult::No}, {"", "anders.tdd"}, 2, 2},
        {"Nein, then the dialog cancelled", {MsgResult::No}, {"", std::nullopt}, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dir.write("shared.tdd", savedByOther);
        // The file is the other copy's again, but not the one this editor loaded.
        ui.messages.clear();
        ui.saveRequests.clear();
        ui.answers.assign(c.answers.begin(), c.answers.end());
        for (const auto& d : c.dialogs)
            ui.saveAnswers.push_back(d && d->empty() ? std::optional(file)
                                     : d             ? std::optional(dir.file(*d))
                                                     : std::nullopt);
        db.Button4Click();
        ASSERT_FALSE(ui.messages.empty());
        EXPECT_EQ(ui.messages[0].text, kChangedSinceLoad);
        EXPECT_EQ(ui.messages[0].buttons, MsgButtons::YesNoCancel);
        EXPECT_EQ(ui.saveRequests.size(), c.dialogsShown);
        EXPECT_EQ(LoadDatabaseFile(file).records.size(), c.recordsInShared);
        if (c.recordsInShared == 3) {
            // Saved here: the next save over it asks nothing.
            ui.messages.clear();
            ui.saveAnswers.push_back(file);
            db.Button4Click();
            EXPECT_EQ(ui.messages.size(), 1u);
            EXPECT_EQ(ui.messages[0].text, "Datei shared.tdd wurde erfolgreich gespeichert!");
            showWith(file);  // as loaded before the other copy saved, for the next case
            otherCopySaves(dir, file);
            savedByOther = test::TempDir::read(file);
        }
    }
    EXPECT_EQ(LoadDatabaseFile(dir.file("anders.tdd")).records.size(), 3u);
}

TEST_F(EditorProcesses, BothCopiesSettingsAreKept) {
    EXPECT_EQ(settings.tips(), "-1");
    EXPECT_EQ(settings.eggCalc(), "-1");
    settings.setReloadRequested(true);
    const Settings fresh(dir.path());
    EXPECT_EQ(fresh.tips(), "-1");
    EXPECT_EQ(fresh.eggCalc(), "-1");
    EXPECT_TRUE(fresh.reloadRequested());
}

}  // namespace
}  // namespace tz
