/*
 * Drives the calculation button of the main window against a fake UI and looks at what reaches the
 * details and print sheets. The fixture writes the recipe straight into the grid and stores totals
 * computed from it, so a click finds a finished mix. Bad cells are entered through the edit
 * handler, which reports them in a message and marks the totals invalid; the click then throws the
 * error and opens no window. Bad quantities and factors are refused by the click itself.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/main.h"
#include "platform/errors.h"
#include "platform/numbers.h"
#include "tests/support/main_fixture.h"
#include "windows/calc.h"
#include "windows/options.h"
#include "windows/print.h"

namespace tz {
namespace {

using ::testing::StrEq;
using ::testing::ThrowsMessage;

// Members are built in the order written: main has to come first, as options and calc take its
// settings.
struct MainCalc : test::MainWindowFixture {
    Tfrm_main& main = create();
    Tfrm_options options{ui, main.settings()};
    Tfrm_calc calc{ui, main.settings()};
    Tfrm_print print{ui};

    void SetUp() override {
        main.windows.frm_calc = &calc;
        main.windows.frm_print = &print;
        main.windows.frm_options = &options;
        calc.frm_print = &print;
        main.settings().store(SettingKey::Version, "1.0");
        main.settings().store(SettingKey::EggCalc, "-1");
        main.settings().store(SettingKey::EggProtein, "6,5");
        // Costs are given by hand, 3,00 + 0,80 = 3,80 per kilo, as nothing computes them on this
        // path; a later edit of a row's share or price replaces its cost.
        addRow(1, "60", "3,00", "Fischmehl", "Nord", "70");
        addRow(2, "40", "0,80", "Grieß", "Süd", "10");
        main.mix.StringGrid1.setRowCount(4);
        main.mix.edt_mixname.text = "Herbst";
        main.mix.edt_datum.text = "15.12.2026";
        main.mix.edt_kilo.text = "2";
        main.mix.edt_eier.text = "4";
        main.mix.Memo1.lines = {"mit Honig"};
        main.summary.totals = computeMixTotals(main.mix.StringGrid1, false, "0", main.locale());
    }

    void addRow(int r, const char* share, const char* cost, const char* description,
                const char* supplier, const char* protein) {
        RecipeGrid& g = main.mix.StringGrid1;
        g.setCell(ColShare, r, share);
        g.setCell(ColCost, r, cost);
        g.setCell(ColDescription, r, description);
        g.setCell(ColSupplier, r, supplier);
        for (int c : {ColPrice, ColFat, ColCarbs, ColBulk, ColH2o}) g.setCell(c, r, "0");
        g.setCell(ColProtein, r, protein);
    }
};

TEST_F(MainCalc, FillsBothSheetsAndShowsTheDetailsWindow) {
    main.btn_calcClick();
    EXPECT_EQ(ui.shownModal, std::vector<std::string>{"frm_calc"});
    EXPECT_TRUE(ui.messages.empty());
    for (Sheet* s : {static_cast<Sheet*>(&calc), static_cast<Sheet*>(&print)}) {
        EXPECT_TRUE(s->Image1.hasLogo);
        EXPECT_EQ(s->Label1.caption, "Tandorix-Zorezorire v1.0");
        EXPECT_EQ(s->lbl_mixname.caption, "Mixname\t: Herbst");
        // 2 kg at 3,8 per kilo; with the roll service box unticked, the place before the arrow
        // that would name it stays blank.
        EXPECT_EQ(s->lbl_mixpreis.caption, "Mixpreis\t\t: 3,8- €   => in Summe 7,6- €");
        // The factor is the options window's field, not the stored setting.
        EXPECT_EQ(s->lbl_menge.caption, "Menge\t\t: 2 kg Mix => ca. 2,8 kg Boilies");
        EXPECT_EQ(s->lbl_kilo.caption, "2 kg");
        EXPECT_EQ(s->lbl_ei.caption, "Nährwerte (inkl. Ei):");
        // The two rows give 60 % of 70 = 42 and 40 % of 10 = 4.
        EXPECT_EQ(s->pbar_protein.value, 42 + 4 + 3);
        EXPECT_EQ(s->lbl_eier.caption, "8");
        // The shares become weights: 60 % of 2 kg is 1200 gr.
        EXPECT_EQ(s->ListView1.rows,
                  (std::vector<CalculationRow>{{"1", "1200 gr", "Fischmehl", "Nord"},
                                               {"2", "800 gr", "Grieß", "Süd"}}));
        EXPECT_EQ(s->memo_bemerkungen.lines, std::vector<std::string>{"mit Honig"});
    }
    EXPECT_EQ(calc.ListView1.height, 17 * 4 - 9);
    EXPECT_EQ(print.ListView1.height, 14 * 4 - 9);

    // The field is read anew on each click: 2 kg times 1,5 gives 3 kg, where its first value gave
    // 2,8.
    options.edt_faktor.text = "1,5";
    main.btn_calcClick();
    EXPECT_EQ(calc.lbl_menge.caption, "Menge\t\t: 2 kg Mix => ca. 3 kg Boilies");
    EXPECT_EQ(ui.shownModal.size(), 2u);
}

TEST_F(MainCalc, AFailedConversionShowsNothingAndChangesNothing) {
    main.btn_calcClick();
    const std::string priceBefore = calc.lbl_mixpreis.caption;
    // The German locale takes a comma as decimal sign, so 1.5 does not convert. The name changes
    // too, so a sheet partly filled before the failure would show Winter.
    main.mix.edt_kilo.text = "1.5";
    main.mix.edt_mixname.text = "Winter";
    try {
        main.btn_calcClick();
        FAIL() << "no error";
    } catch (const ConversionError& e) {
        EXPECT_STREQ(e.what(), "'1.5' ist kein gültiger Gleitkommawert");
    }
    EXPECT_EQ(ui.shownModal.size(), 1u);
    EXPECT_EQ(calc.lbl_mixpreis.caption, priceBefore);
    EXPECT_EQ(calc.lbl_mixname.caption, "Mixname\t: Herbst");
    EXPECT_EQ(print.lbl_mixname.caption, "Mixname\t: Herbst");
    EXPECT_EQ(main.mix.edt_kilo.text, "1.5");

    // The quantity is valid again, so the error can only come from the factor.
    options.edt_faktor.text = "0";
    main.mix.edt_kilo.text = "1";
    EXPECT_THROW(main.btn_calcClick(), MathError);
    EXPECT_EQ(ui.shownModal.size(), 1u);
}

TEST_F(MainCalc, ACellTheDrawingPassCouldNotConvertStopsTheCalculation) {
    ui.answers.push_back(MsgResult::Ok);
    // The edit runs the drawing pass, which meets the text, shows a message and leaves the totals
    // invalid instead of throwing.
    main.StringGrid1SetEditText(ColFat, 1, "viel");
    ASSERT_FALSE(main.summary.totalsValid);
    ui.messages.clear();
    try {
        main.btn_calcClick();
        FAIL() << "no error";
    } catch (const ConversionError& e) {
        EXPECT_STREQ(e.what(), "'viel' ist kein gültiger Gleitkommawert");
    }
    EXPECT_TRUE(ui.shownModal.empty());
}

TEST_F(MainCalc, AnArithmeticErrorOfTheDrawingPassStopsTheCalculation) {
    struct Case {
        const char* protein;
        const char* share;
        const char* message;
    };
    // 1e300 % of 1e300 is far past the largest double, about 1.8e308; 1e20 fits a double and ends
    // in the other error.
    for (const Case& c : {Case{"1e20", "60", "Ungültige Gleitkommaoperation"},
                          Case{"1e300", "1e300", "Gleitkommaüberlauf"}}) {
        SCOPED_TRACE(c.message);
        // Row 1 goes back to sound values first, so each case starts from valid totals. The bad
        // protein is then written silently, and the edit of the share sets off the pass that reads
        // both.
        main.mix.StringGrid1.setCell(ColProtein, 1, "70");
        main.StringGrid1SetEditText(ColShare, 1, "60");
        ASSERT_TRUE(main.summary.totalsValid);
        ui.messages.clear();
        main.mix.StringGrid1.setCell(ColProtein, 1, c.protein);
        main.StringGrid1SetEditText(ColShare, 1, c.share);
        ASSERT_FALSE(main.summary.totalsValid);
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_THAT([&] { main.btn_calcClick(); }, ThrowsMessage<MathError>(StrEq(c.message)));
        EXPECT_TRUE(ui.shownModal.empty());
        EXPECT_EQ(calc.lbl_mixpreis.caption, "Mixpreis:");
    }
}

// A cost cell whose computation failed keeps its old text; the totals must not
// take that text as the row's cost until the row computes again.
TEST_F(MainCalc, AFailedCostComputationLeavesNoTotalsUntilTheRowComputesAgain) {
    RecipeGrid& g = main.mix.StringGrid1;
    g.setCell(ColPrice, 1, "1,7E308");
    main.StringGrid1SetEditText(ColShare, 1, "1");
    // Twice the price still fits once divided by 100: no overflow on the way.
    main.StringGrid1SetEditText(ColShare, 1, "2");
    ASSERT_TRUE(ui.messages.empty());
    ASSERT_TRUE(main.summary.totalsValid);
    EXPECT_EQ(g.cell(ColCost, 1), formatFixed2(3.4e306, main.locale()));

    // 200 % of 1,7e308 is 3,4e308, above the largest double of about 1,8e308. The cell still shows
    // the result of the 2 % step.
    main.StringGrid1SetEditText(ColShare, 1, "200");
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Gleitkommaüberlauf");
    EXPECT_EQ(g.cell(ColCost, 1), formatFixed2(3.4e306, main.locale()));
    EXPECT_FALSE(main.summary.totalsValid);
    EXPECT_EQ(main.summary.lbl_preis_preis, "Fehler ");
    main.chk_rollClick();  // later passes neither count it nor report it again
    EXPECT_FALSE(main.summary.totalsValid);
    EXPECT_EQ(main.summary.lbl_preis_preis, "Fehler ");
    EXPECT_EQ(ui.messages.size(), 1u);
    EXPECT_THAT([&] { main.btn_calcClick(); },
                ThrowsMessage<MathError>(StrEq("Gleitkommaüberlauf")));
    EXPECT_TRUE(ui.shownModal.empty());

    // 2,50 at 200 % costs 5,00, and row 2 adds its 0,80 to make 5,80.
    main.StringGrid1SetEditText(ColPrice, 1, "2,50");
    EXPECT_TRUE(main.summary.totalsValid);
    EXPECT_EQ(g.cell(ColCost, 1), "5,00");
    EXPECT_EQ(main.summary.lbl_preis_preis, "5,80 € ");
    main.btn_calcClick();
    EXPECT_EQ(ui.shownModal, std::vector<std::string>{"frm_calc"});
}

TEST_F(MainCalc, AnOverflowingQuantityIsAnOverflowNotInfinity) {
    // 1e307 still fits a double, and so does the price for it; but in grams, as the sheet lists a
    // row, 60 % of it would be 6e309.
    main.mix.edt_kilo.text = "1e307";
    EXPECT_THAT([&] { main.btn_calcClick(); },
                ThrowsMessage<MathError>(StrEq("Gleitkommaüberlauf")));
    EXPECT_TRUE(ui.shownModal.empty());
}

}  // namespace
}  // namespace tz
