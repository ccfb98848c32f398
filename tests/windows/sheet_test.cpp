/*
 * Checks the calculation sheet and its print copy, two kinds of Sheet that take their content from
 * the same CalculationReport. The layout tests build a report with reportWith, pass it to Fill and
 * read the positions, captions and bar values from the sheets' fields. Fill's second argument is
 * the number of list rows, which is the ingredients plus a header and an input row. FakeUi
 * supplies the text widths and printer answers and records what was printed, so no result depends
 * on real fonts or a printer.
 */
#include "windows/sheet.h"

#include <gtest/gtest.h>

#include "platform/ini.h"
#include "tests/support/fake_ui.h"
#include "tests/support/language.h"
#include "tests/support/temp_dir.h"
#include "windows/calc.h"
#include "windows/print.h"

namespace tz {
namespace {

// The rows differ only in their number. Fields not set here, such as prices and nutrient values,
// keep their defaults, and a test that needs them sets them afterwards.
CalculationReport reportWith(int ingredients, std::vector<std::string> remarks) {
    CalculationReport r;
    r.title = "Tandorix-Zorezorire v1.0";
    r.quantityLabel = "2,5 kg";
    r.nutrientHeading = "Nährwerte (inkl. Ei):";
    r.eggCount = "8";
    for (int i = 1; i <= ingredients; ++i)
        r.rows.push_back({std::to_string(i), "100 gr", "Mehl", "Hof"});
    r.remarks = std::move(remarks);
    return r;
}

// Googletest builds a new fixture for each test, so nothing carries over. The order of the members
// matters: ini needs dir, and both sheets need ui.
struct Sheets : ::testing::Test {
    test::FakeUi ui;
    test::TempDir dir;
    Settings ini{dir.path()};
    Tfrm_calc calc{ui, ini};
    Tfrm_print print{ui};
};

TEST_F(Sheets, ControlsBelowTheListMoveWithItsHeight) {
    // 3 ingredients: header, 3 rows and the input row.
    const CalculationReport report = reportWith(3, {"eins", "zwei"});
    calc.Fill(report, 5);
    EXPECT_EQ(calc.ListView1.top, 160);
    EXPECT_EQ(calc.ListView1.height, 76);
    EXPECT_EQ(calc.lbl_eier_txt.top, 246);
    EXPECT_EQ(calc.lbl_eier.top, 246);
    EXPECT_EQ(calc.lbl_eier.caption, "8");
    EXPECT_EQ(calc.lbl_bemerkungen.top, 286);
    EXPECT_EQ(calc.memo_bemerkungen.top, 306);
    // Each remark adds 13 pixels to a base of 10: 2 * 13 + 10 = 36. The footer follows 20 pixels
    // below the box: 306 + 36 + 20 = 362.
    EXPECT_EQ(calc.memo_bemerkungen.height, 36);
    EXPECT_EQ(calc.memo_bemerkungen.lines, report.remarks);
    EXPECT_EQ(calc.lbl_rechte.top, 362);
    EXPECT_EQ(calc.line1.top + calc.line1.height, 375);  // footer's bottom
    EXPECT_EQ(calc.line2.top + calc.line2.height, 375);
    EXPECT_EQ(calc.lbl_drucken.top, 362);
    EXPECT_EQ(calc.lbl_drucken.left, 90);
    EXPECT_EQ(calc.lbl_unten.top, 392);
    EXPECT_EQ(calc.ListView1.rows, report.rows);

    print.Fill(report, 5);
    // The print copy uses 14 pixels a row: 5 * 14 - 9 = 61. Its notes heading also sits closer, 10
    // pixels below the egg line instead of 40.
    EXPECT_EQ(print.ListView1.height, 61);
    EXPECT_EQ(print.lbl_eier.top, 231);
    EXPECT_EQ(print.lbl_bemerkungen.top, 241);
    EXPECT_EQ(print.memo_bemerkungen.top, 261);
    EXPECT_EQ(print.line1.top + print.line1.height, print.lbl_rechte.top + 13);
    EXPECT_EQ(print.Height, print.lbl_unten.top + 20);
}

TEST_F(Sheets, EmptyRecipeAndEmptyRemarks) {
    calc.Fill(reportWith(0, {}), 2);
    print.Fill(reportWith(0, {}), 2);
    // Even an empty recipe keeps the header and input rows: 2 * 17 - 9 = 25, and 2 * 14 - 9 = 19
    // in the print copy.
    EXPECT_EQ(calc.ListView1.height, 25);
    EXPECT_TRUE(calc.ListView1.rows.empty());
    EXPECT_EQ(print.ListView1.height, 19);
    EXPECT_EQ(calc.memo_bemerkungen.height, 10);
    EXPECT_EQ(calc.lbl_rechte.top, calc.memo_bemerkungen.top + 30);
    EXPECT_EQ(print.lbl_rechte.top, print.memo_bemerkungen.top + 30);
}

TEST_F(Sheets, RefillReplacesTheLastReport) {
    calc.Fill(reportWith(5, {"a", "b", "c"}), 7);
    calc.Fill(reportWith(1, {"x"}), 3);
    EXPECT_EQ(calc.ListView1.rows.size(), 1u);
    EXPECT_EQ(calc.memo_bemerkungen.lines, std::vector<std::string>{"x"});
    EXPECT_EQ(calc.ListView1.height, 42);
}

// Widths go by characters, not bytes: "Für " takes 5 bytes in UTF-8 but counts as 4 characters, 4
// * 6 = 24.
TEST_F(Sheets, QuantityLabelSitsBetweenItsNeighbours) {
    calc.Fill(reportWith(0, {}), 2);
    print.Fill(reportWith(0, {}), 2);
    // FakeUi: 6 px a character, 7 px bold. "Für " is 24 px, "2,5 kg" bold 42 px.
    EXPECT_EQ(calc.lbl_kilo.left, 144 + 24);
    EXPECT_EQ(calc.lbl_kilo.width, 42);
    EXPECT_EQ(calc.lbl_kilo_2.left, 144 + 24 + 42 + 5);
    EXPECT_EQ(print.lbl_kilo.left, 143 + 24);
}

TEST_F(Sheets, TextsHeadingAndLogo) {
    CalculationReport r = reportWith(1, {});
    r.mixNameLine = "Mixname\t: Herbst";
    r.priceLine = "Mixpreis\t\t: 5- €   => in Summe 5- €";
    calc.Fill(r, 3);
    print.Fill(r, 3);
    // The casts give both sheets the common type Sheet*, which the braced list needs to be looped
    // over.
    for (Sheet* s : {static_cast<Sheet*>(&calc), static_cast<Sheet*>(&print)}) {
        EXPECT_TRUE(s->Image1.hasLogo);
        EXPECT_EQ(s->Label1.caption, "Tandorix-Zorezorire v1.0");
        EXPECT_EQ(s->lbl_mixname.caption, r.mixNameLine);
        EXPECT_EQ(s->lbl_mixpreis.caption, r.priceLine);
        EXPECT_EQ(s->lbl_ei.caption, "Nährwerte (inkl. Ei):");
    }
    // Both sheets keep the heading in the same field, lbl_ei, but report a different control name
    // for it.
    EXPECT_STREQ(calc.headingName(), "lbl_ei");
    EXPECT_STREQ(print.headingName(), "Label4");
    EXPECT_EQ(print.ListView1.columnWidths, (std::array<int, 4>{30, 60, 240, 117}));
    EXPECT_EQ(calc.ListView1.columnWidths, (std::array<int, 4>{30, 60, 225, 117}));
}

TEST_F(Sheets, EnglishCaptionsOnBothSheets) {
    // Has to come before the two new sheets. The fixture's own sheets were built earlier, with
    // German captions.
    const test::EnglishTexts english;
    Tfrm_calc englishCalc{ui, ini};
    Tfrm_print englishPrint{ui};
    for (Sheet* s : {static_cast<Sheet*>(&englishCalc), static_cast<Sheet*>(&englishPrint)}) {
        const std::pair<const Label*, const char*> captions[] = {
            {&s->lbl_mixname, "Mix name: "},
            {&s->lbl_datum, "Created on "},
            {&s->lbl_mixpreis, "Mix price:"},
            {&s->lbl_boiliepreis, "Boilie price:"},
            {&s->lbl_menge, "Quantity:"},
            {&s->lbl_kilo_1, "For "},
            {&s->lbl_kilo_2, "of mix the values are as follows:"},
            {&s->lbl_eier_txt, "Eggs:"},
            {&s->lbl_bemerkungen, "Notes:"},
            {&s->lbl_rechte, "Made with Tandorix-Zorezorire – all figures given without guarantee"},
            {&s->lbl_drucken, "Print"},
            {&s->lbl_ei, "Nutritional values (incl. eggs):"},
            {&s->Label5, "Protein:"},
            {&s->Label6, "Fat:"},
            {&s->Label7, "Carbohydrate:"},
            {&s->Label8, "Water solubility:"}};
        for (const auto& [label, caption] : captions) EXPECT_EQ(label->caption, caption);
        const std::array<const char*, 4>& titles = s->ListView1.columnTitles;
        // The titles are plain C strings. Turning them into std::string compares their text rather
        // than their addresses.
        EXPECT_EQ((std::vector<std::string>(titles.begin(), titles.end())),
                  (std::vector<std::string>{"ID", "Quantity", "Description", "Supplier"}));
        EXPECT_EQ(s->memo_bemerkungen.lines, std::vector<std::string>{"Notes"});
    }
}

TEST_F(Sheets, GaugesShowValuesClampedToTheirRange) {
    CalculationReport r = reportWith(0, {});
    r.protein = -5;
    r.fat = 0;
    r.carbohydrates = 100;
    r.solubility = 130;
    calc.Fill(r, 2);
    EXPECT_EQ(calc.pbar_protein.value, 0);
    EXPECT_EQ(calc.pbar_fett.value, 0);
    EXPECT_EQ(calc.pbar_khd.value, 100);
    EXPECT_EQ(calc.pbar_h2o.value, 100);
    // Filling again must also raise a bar that was clamped to 0 before.
    r.protein = 42;
    calc.Fill(r, 2);
    EXPECT_EQ(calc.pbar_protein.value, 42);
}

TEST_F(Sheets, WheelScrollsTwentyPixelsWithinTheSheet) {
    calc.Fill(reportWith(40, {}), 42);  // list 705 px: taller than the window
    ASSERT_GT(calc.scrollMax(), 40);
    calc.FormMouseWheelUp();
    EXPECT_EQ(calc.VertScrollPosition, 0);
    calc.FormMouseWheelDown();
    calc.FormMouseWheelDown();
    EXPECT_EQ(calc.VertScrollPosition, 40);
    calc.FormMouseWheelUp();
    EXPECT_EQ(calc.VertScrollPosition, 20);
    // A hundred steps ask for 2000 pixels, far beyond the end of this sheet, so the position must
    // stop at scrollMax().
    for (int i = 0; i < 100; ++i) calc.FormMouseWheelDown();
    EXPECT_EQ(calc.VertScrollPosition, calc.scrollMax());
    EXPECT_EQ(calc.scrollMax(), calc.lbl_unten.top + 13 - calc.ClientHeight);

    calc.Fill(reportWith(1, {}), 3);  // nothing left to scroll
    EXPECT_EQ(calc.VertScrollPosition, 0);
}

TEST_F(Sheets, PrintingChoosesTheCopyOnceTheTitleIsScrolledAway) {
    calc.frm_print = &print;
    calc.Fill(reportWith(40, {}), 42);

    calc.lbl_druckenClick();  // printer dialog cancelled
    EXPECT_TRUE(ui.printed.empty());

    // One answer for each of the three clicks that follow. The first click had none queued and
    // printed nothing.
    ui.printerAnswers = {true, true, true};
    calc.lbl_druckenClick();
    calc.setScrollPosition(10);  // title's top exactly at the edge
    calc.lbl_druckenClick();
    // One wheel step moves the position from 10 to 30. The title is now cut off at the top, so the
    // print copy is printed instead of the sheet itself.
    calc.FormMouseWheelDown();
    calc.lbl_druckenClick();
    EXPECT_EQ(ui.printed, (std::vector<std::string>{"frm_calc", "frm_calc", "frm_print"}));
}

TEST_F(Sheets, ShowSetsTheTitleFromTheSettings) {
    calc.FormShow();
    // With no version stored the title simply ends after the "v". The title is read again at each
    // FormShow, so a version stored later appears the next time.
    EXPECT_EQ(calc.Label1.caption, "Tandorix-Zorezorire v");
    ini.store(SettingKey::Version, "3.0 beta");
    calc.FormShow();
    EXPECT_EQ(calc.Label1.caption, "Tandorix-Zorezorire v3.0 beta");
    EXPECT_EQ(calc.Caption, "Berechnungsdetails");
    EXPECT_EQ(print.Caption, "frm_print");
}

}  // namespace
}  // namespace tz
