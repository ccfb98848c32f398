// "Speichern" over a mix file that another program changed since it was loaded
// or saved here asks first; a file nobody touched is saved without a word more.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/main.h"
#include "platform/changed_file.h"
#include "tests/support/main_fixture.h"

namespace tz {
namespace {

// Saves over a mix file whose content was replaced behind the window's back and checks the
// question, the answers to it and what is on disk afterwards. savedThenChanged brings the window
// to the common starting point: the file is known from one save and the mix has been edited again.
// The tests then queue dialog answers, click SpeedButton1 and look at ui, the file and the change
// state.
constexpr const char* kOtherProgramsMix =
    "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<tandorix><name>Fremd</name></tandorix>\n";

class MixFileChanged : public test::MainWindowFixture {
protected:
    // Set by savedThenChanged, so it is valid only after that call.
    std::string file;

    // A mix saved here once, then typed on.
    Tfrm_main& savedThenChanged() {
        Tfrm_main& m = startDrawn();
        file = dir.file("mix.tdx");
        m.mix.edt_mixname.text = "Meiner";
        m.edt_mixnameChange();
        ui.saveAnswers.push_back(file);
        // This save makes the file one the window knows; the edit after it leaves the mix changed
        // again.
        m.SpeedButton1Click();
        m.mix.edt_mixname.text = "Meiner 2";
        m.edt_mixnameChange();
        // Drops the confirmation of the first save, so messages[0] belongs to the click under
        // test. The save request stays counted.
        ui.messages.clear();
        return m;
    }
};

TEST_F(MixFileChanged, AFileNobodyTouchedIsSavedWithoutAQuestion) {
    Tfrm_main& m = savedThenChanged();
    ui.saveAnswers.push_back(file);
    m.SpeedButton1Click();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Datei mix.tdx wurde erfolgreich gespeichert!");
}

TEST_F(MixFileChanged, AFileAnotherProgramChangedAsksJaNeinAbbrechen) {
    struct Case {
        const char* what;
        MsgResult answer;
        // An empty optional is a dialog the user cancels.
        std::vector<std::optional<std::string>> dialogs;  // "" stands for the mix file
        bool overwritten;
        bool savedElsewhere;
    };
    const std::vector<Case> cases{
        {"Ja", MsgResult::Yes, {""}, true, false},
        {"Abbrechen", MsgResult::Cancel, {""}, false, false},
        {"Nein, Speichern unter", MsgResult::No, {"", "anders.tdx"}, false, true},
        {"Nein, dialog cancelled", MsgResult::No, {"", std::nullopt}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Tfrm_main& m = savedThenChanged();
        dir.write("mix.tdx", kOtherProgramsMix);
        // An earlier row may have written this file; removing one that does not exist is no error.
        std::filesystem::remove(dir.file("anders.tdx"));
        ui.answers.push_back(c.answer);
        for (const auto& d : c.dialogs)
            ui.saveAnswers.push_back(d && d->empty() ? std::optional(file)
                                     : d             ? std::optional(dir.file(*d))
                                                     : std::nullopt);
        m.SpeedButton1Click();
        ASSERT_FALSE(ui.messages.empty());
        EXPECT_EQ(ui.messages[0].text, kChangedSinceLoad);
        EXPECT_EQ(ui.messages[0].type, MsgType::Warning);
        EXPECT_EQ(ui.messages[0].buttons, MsgButtons::YesNoCancel);
        // The extra one is the request from savedThenChanged: "Ja" makes 1 + 1 = 2, "Nein,
        // Speichern unter" makes 2 + 1 = 3.
        EXPECT_EQ(ui.saveRequests.size(), c.dialogs.size() + 1);
        EXPECT_EQ(test::TempDir::read(file) == kOtherProgramsMix, !c.overwritten);
        EXPECT_EQ(std::filesystem::exists(dir.file("anders.tdx")), c.savedElsewhere);
        // The mix counts as saved once it was written to either file, and stays changed when
        // nothing was written.
        EXPECT_EQ(m.changes.changed(), !c.overwritten && !c.savedElsewhere);
        // Without this the requests of one row would be added to the count of the next.
        ui.saveRequests.clear();
    }
}

TEST_F(MixFileChanged, ALoadedFileChangedSinceAsksToo) {
    dir.write("geladen.tdx", kOtherProgramsMix);
    Tfrm_main& m = startDrawn();
    m.mixFiles.load(dir.file("geladen.tdx"));
    // One more line break makes the file differ from what was loaded, though the mix in it is the
    // same.
    dir.write("geladen.tdx", std::string(kOtherProgramsMix) + "\n");
    ui.saveAnswers.push_back(dir.file("geladen.tdx"));
    m.SpeedButton1Click();
    ASSERT_FALSE(ui.messages.empty());
    EXPECT_EQ(ui.messages[0].text, kChangedSinceLoad);
}

}  // namespace
}  // namespace tz
