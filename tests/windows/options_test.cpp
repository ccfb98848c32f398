// The options window on its own: its grids, the file choice and what closing stores.
#include "windows/options.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/errors.h"
#include "platform/ini.h"
#include "tests/support/fake_ui.h"
#include "tests/support/temp_dir.h"
#include "windows/over.h"

namespace tz {
namespace {

// Tests the options window without a screen, with a fake UI for the dialogs and settings kept in a
// temporary folder. Input goes into the grids and edit fields, and FormClose is the step that
// trims the values and writes them to options.ini; picking a file changes only the window's own
// fields. Tests that fill the grids call writeLabels first, then set values, then close and
// compare what was stored. Errors in storing must leave FormClose as exceptions. A last test
// covers the links of the about window.
class Options : public ::testing::Test {
protected:
    test::TempDir dir;
    test::FakeUi ui;
    Settings ini{dir.folder()};
    Tfrm_options w{ui, ini};
};

TEST_F(Options, DesignStateBeforeTheFirstOpening) {
    EXPECT_EQ(w.Caption, "Optionen");
    EXPECT_EQ(w.edt_faktor.text, "1,4");
    EXPECT_EQ(w.edt_db.text, "default.tdd");
    EXPECT_EQ(w.lbl_db, "default.tdd");
    EXPECT_FALSE(w.headerLabelsTransparent);
    // The values above come from construction alone; FormCreate then makes the header labels
    // transparent and loads the logo, while the image stays hidden.
    w.FormCreate();
    EXPECT_TRUE(w.headerLabelsTransparent);
    EXPECT_FALSE(w.Image1.visible);
    EXPECT_TRUE(w.Image1.hasLogo);
    EXPECT_EQ(w.Image1.width, 121);
    EXPECT_EQ(w.Image1.height, 121);
}

TEST_F(Options, OnlyValueCellsBelowTheHeaderTakeTypedText) {
    OptionsGrid& g = w.eigrid;
    g.writeLabels();
    g.setValue(0, "x");  // header row
    // The egg grid takes values in rows 1 to 3. Rows outside that range are ignored without an
    // error, so the label cells checked below must be unchanged.
    g.setValue(4, "x");  // beyond the last row
    g.setValue(-1, "x");
    g.setValue(3, "5,5");
    EXPECT_EQ(g.cell(1, 0), "Nährwert in g");
    EXPECT_EQ(g.cell(0, 3), "Fett");
    EXPECT_EQ(g.value(3), "5,5");
    // The arguments are column, then row: column 0 holds the labels and row 0 the header, which
    // leaves column 1 from row 1 on for typing.
    EXPECT_FALSE(OptionsGrid::editable(0, 1));
    EXPECT_FALSE(OptionsGrid::editable(1, 0));
    EXPECT_TRUE(OptionsGrid::editable(1, 1));
}

TEST_F(Options, ChoosingAFileSetsPathAndNameButStoresNothing) {
    // The folder has to exist, because the dialog gets an empty start folder for one that does
    // not.
    std::filesystem::create_directories(dir.fsPath() / "Datenbank");
    w.lbl_db = "Datenbank/default.tdd";  // relative: beside the program
    ui.openAnswers.push_back("/daten/karpfen/herbst.tdd");
    w.btn_openClick();

    ASSERT_EQ(ui.openRequests.size(), 1u);
    EXPECT_EQ(ui.openRequests[0].filter, "Tandorix-Mix (*.tdd)|*.tdd");
    EXPECT_EQ(ui.openRequests[0].defaultExt, "tdd");
    // The relative path is resolved against the settings' folder, here the temporary one, and
    // split into start folder and file name.
    EXPECT_EQ(ui.openRequests[0].initialDir, dir.file("Datenbank"));
    EXPECT_EQ(ui.openRequests[0].fileName, "default.tdd");
    EXPECT_EQ(w.lbl_db, "/daten/karpfen/herbst.tdd");
    EXPECT_EQ(w.edt_db.text, "herbst.tdd");
    // Choosing only changes the window; the settings file appears when the window is closed.
    EXPECT_FALSE(std::filesystem::exists(dir.file("options.ini")));
}

TEST_F(Options, DialogStartsInTheDatabaseFolderWhenTheFileLiesThereInstead) {
    std::filesystem::create_directories(dir.fsPath() / "Datenbank");
    // The file itself is created, not just its folder, since this case is about a bare file name
    // that is found in Datenbank and not beside the program.
    dir.write("Datenbank/default.tdd", "");
    w.lbl_db = "default.tdd";  // as installed: not beside the program, but in Datenbank
    w.btn_openClick();
    ASSERT_EQ(ui.openRequests.size(), 1u);
    EXPECT_EQ(ui.openRequests[0].initialDir, dir.file("Datenbank"));
}

TEST_F(Options, CancelledDialogChangesNothingAndAMissingFolderGivesNoStartFolder) {
    w.lbl_db = "/gibt/es/nicht/mix.tdd";
    w.edt_db.text = "mix.tdd";
    // No answer is queued, so the dialog counts as cancelled and both the path and the shown name
    // must survive.
    w.btn_openClick();
    ASSERT_EQ(ui.openRequests.size(), 1u);
    EXPECT_EQ(ui.openRequests[0].initialDir, "");
    EXPECT_EQ(w.lbl_db, "/gibt/es/nicht/mix.tdd");
    EXPECT_EQ(w.edt_db.text, "mix.tdd");
}

TEST_F(Options, CloseButtonClosesTheWindow) {
    w.Button1Click();
    EXPECT_EQ(ui.closedWindows, std::vector<std::string>{"frm_options"});
}

TEST_F(Options, ClosingStoresTheNineValuesInOrderAsShown) {
    w.HinweisGrid.writeLabels();
    w.eigrid.writeLabels();
    const std::vector<std::string> thresholds{"20", "40", "10", "50"};
    // Grid rows start at 1 below the header, the vector at 0. Row 1 therefore takes "20", which is
    // stored as h2o, and row 4 takes "50", stored as khd.
    for (int r = 1; r <= 4; ++r)
        w.HinweisGrid.setValue(r, thresholds[static_cast<std::size_t>(r - 1)]);
    w.eigrid.setValue(1, "6,5");
    w.eigrid.setValue(2, "0,4");
    w.eigrid.setValue(3, "5,5");
    w.edt_roll.text = "2,89";
    w.edt_faktor.text = "1,4";
    EXPECT_NO_THROW(w.FormClose());
    // Compares the whole file, so key names, their order and the decimal commas are all fixed. In
    // the egg grid carbohydrate comes before fat: row 2 gives eikhd=0,4 and row 3 eifett=5,5.
    EXPECT_EQ(test::TempDir::read(dir.file("options.ini")),
              "[options]\nh2o=20\nprotein=40\nfett=10\nkhd=50\neiprotein=6,5\neikhd=0,4\n"
              "eifett=5,5\nrollservice=2,89\nboiliefaktor=1,4\n");
}

TEST_F(Options, NumbersTypedWithBlanksAroundThemAreStoredWithout) {
    w.HinweisGrid.writeLabels();
    w.eigrid.writeLabels();
    w.HinweisGrid.setValue(1, " 20 ");
    w.eigrid.setValue(1, "\t6,5");
    w.edt_roll.text = "2,89 ";
    // Nothing but blanks trims down to an empty text. It is still stored: the fallback "?" below
    // would show if the key were absent.
    w.edt_faktor.text = "  ";
    EXPECT_NO_THROW(w.FormClose());
    EXPECT_EQ(ini.stored(SettingKey::H2o).value_or("?"), "20");
    EXPECT_EQ(ini.stored(SettingKey::EggProtein).value_or("?"), "6,5");
    EXPECT_EQ(ini.stored(SettingKey::RollService).value_or("?"), "2,89");
    EXPECT_EQ(ini.stored(SettingKey::BoilieFactor).value_or("?"), "");
}

TEST_F(Options, PastedLineBreaksCannotAddKeysOrSectionsToTheSettings) {
    w.HinweisGrid.writeLabels();
    w.eigrid.writeLabels();
    // Written as it stands, this text would add a section and a key of its own to the file, so a
    // value with line breaks must be refused.
    w.edt_roll.text = "2,89\r\n[datenbank]\ndatei=/anders.tdd";
    // Refused with its own message, thrown to the one who closes the window.
    EXPECT_THROW(w.FormClose(), IniValueError);
    // The fallback text shows that the key is absent, as opposed to present with an empty value.
    EXPECT_EQ(ini.stored(SettingKey::RollService).value_or("<fehlt>"), "<fehlt>");
    EXPECT_EQ(ini.stored(SettingKey::Database).value_or("<fehlt>"), "<fehlt>");
}

TEST_F(Options, FailedWriteOnCloseIsThrownToTheCloser) {
    // A folder with the file's name makes writing fail on any system, without changing
    // permissions.
    std::filesystem::create_directories(dir.fsPath() / "options.ini");
    EXPECT_THROW(w.FormClose(), FileWriteError);
}

// The first two links lead to the same page, so it is expected twice. The fake records the calls
// in order and opens nothing.
TEST(About, LinksOpenTheCommunityPageAndANewMail) {
    test::FakeUi ui;
    Tfrm_over w{ui};
    EXPECT_EQ(w.Caption, "Über Tandorix-Zorezorire");
    w.lbl_webClick();
    w.lbl_gruppeClick();
    w.lbl_mailClick();
    EXPECT_EQ(ui.shellOpened,
              (std::vector<std::string>{"https://www.tandorix.example.org/stammtisch/",
                                        "https://www.tandorix.example.org/stammtisch/",
                                        "mailto:info@tandorix.example.org"}));
}

}  // namespace
}  // namespace tz
