// The chart of a calculated mix, and saving the details window as PDF.
#include "windows/chart.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/settings.h"
#include "tests/support/fake_ui.h"
#include "tests/support/language.h"
#include "tests/support/temp_dir.h"
#include "windows/calc.h"
#include "windows/print.h"

using namespace tz;

namespace {

// Checks how a calculated report becomes chart data and how the details window passes that chart
// on. The MixChart tests call buildMixChart or mixNameOf directly with a small report whose
// amounts and nutrients sit on the edges of the rules. The CalcChartTest cases go through
// Tfrm_calc instead, where Fill builds the chart from stored thresholds and the click handlers
// print or save it. The fake UI stands between them and the screen: answers are queued before a
// click, and requests and results are read from it afterwards.
CalculationReport report() {
    CalculationReport r;
    r.mixNameLine = "Mixname\t: Herbst/Winter";
    // The grams add up to 750 + 0 + 250 + 125 = 1125, the base of all shares. The row with 0 gr is
    // there to be left out.
    r.rows = {{"1", "750 gr", "Weizengrieß", "Mühle"},
              {"2", "0 gr", "ohne Anteil", ""},
              {"3", "250 gr", "Eiklar", "Hof"},
              {"4", "125 gr", "Mais", "Hof"}};
    r.protein = 40;
    r.fat = 9;
    r.carbohydrates = 130;
    r.solubility = 20;
    return r;
}

TEST(MixChart, SharesFollowTheGramsAndNutrientsMeetTheHintThresholds) {
    const MixChart chart = buildMixChart(report(), kDefaultThresholds, Locale::german());
    EXPECT_EQ(chart.title, "Zusammensetzung: Herbst/Winter");
    ASSERT_EQ(chart.shares.size(), 3u);  // the row without grams has no bar
    EXPECT_EQ(chart.shares[0].label, "1 Weizengrieß");
    // 750 of 1125 gr is 66.67 percent, shown with one decimal and the German comma.
    EXPECT_DOUBLE_EQ(chart.shares[0].percent, 750.0 * 100 / 1125);
    EXPECT_EQ(chart.shares[0].valueText, "66,7 %");
    // Index 2 is the report's fourth row, because the one without grams was dropped: 125 of 1125
    // gr gives 11.1 percent.
    EXPECT_EQ(chart.shares[2].valueText, "11,1 %");
    // Reached at the threshold, as the hints are: protein 40 of 40, solubility 20 of 20.
    const std::array<bool, 4> reached{true, false, true, true};
    const std::array<const char*, 4> names{"Protein", "Fett", "Kohlenhydrate", "Wasserlöslichkeit"};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(chart.nutrients[i].name, names[i]);
        EXPECT_EQ(chart.nutrients[i].reached, reached[i]) << names[i];
        EXPECT_EQ(chart.nutrients[i].threshold, std::stoi(kDefaultThresholds[i]));
    }
    // A value over 100 is kept as it is and not cut down for the chart.
    EXPECT_EQ(chart.nutrients[2].value, 130);
}

TEST(MixChart, ThresholdsThatAreNoWholeNumberDrawNoMark) {
    // Protein is 40 in the report, so a threshold of 41 is just missed. The other three are text,
    // empty and a decimal number; none of them parses as a whole number.
    const MixChart chart = buildMixChart(report(), {"41", "abc", "", "2,5"}, Locale::german());
    EXPECT_EQ(chart.nutrients[0].threshold, 41);
    EXPECT_FALSE(chart.nutrients[0].reached);
    for (std::size_t i = 1; i < 4; ++i) {
        EXPECT_FALSE(chart.nutrients[i].threshold.has_value()) << i;
        EXPECT_FALSE(chart.nutrients[i].reached) << i;
    }
    // The text as entered survives even where no number could be read from it.
    EXPECT_EQ(chart.nutrients[3].thresholdText, "2,5");
}

TEST(MixChart, AMixWithoutGramsHasNoShares) {
    CalculationReport r = report();
    // With every amount at zero the total is zero too, so no percentage can be formed; the list
    // has to come back empty.
    for (CalculationRow& row : r.rows) row.amount = "0 gr";
    EXPECT_TRUE(buildMixChart(r, kDefaultThresholds, Locale::german()).shares.empty());
    r.rows.clear();
    EXPECT_TRUE(buildMixChart(r, kDefaultThresholds, Locale::german()).shares.empty());
}

TEST(MixChart, SpeaksEnglishWhenEnglishIsChosen) {
    const test::EnglishTexts english;
    CalculationReport r = report();
    r.mixNameLine = "Mix name\t: Autumn/Winter";
    // The locale stays German on purpose: the language of the texts is chosen by the switch above
    // and not by the number format.
    const MixChart chart = buildMixChart(r, kDefaultThresholds, Locale::german());
    EXPECT_EQ(chart.title, "Composition: Autumn/Winter");
    const std::array<const char*, 4> names{"Protein", "Fat", "Carbohydrate", "Water solubility"};
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(chart.nutrients[i].name, names[i]);
}

// The name is what follows the first colon and its blank, so "Autumn: late" keeps its own colon. A
// line without a colon comes back whole, even if it contains a tab.
TEST(MixChart, TheMixNameFollowsTheLabelInEitherLanguage) {
    const struct {
        const char* line;
        const char* name;
    } cases[] = {{"Mixname\t: Herbst/Winter", "Herbst/Winter"},
                 {"Mix name\t\t: Autumn: late", "Autumn: late"},
                 {"Mixname\t: ", ""},
                 {"Herbst", "Herbst"},
                 {"Mixname\tHerbst", "Mixname\tHerbst"},
                 {"Mixname\t", "Mixname\t"}};
    for (const auto& c : cases) {
        CalculationReport r;
        r.mixNameLine = c.line;
        EXPECT_EQ(mixNameOf(r), c.name) << c.line;
    }
}

// Members are built in the order declared: the folder must exist before the settings that live in
// it, and the UI and settings before the windows that take them.
class CalcChartTest : public ::testing::Test {
protected:
    test::FakeUi ui;
    test::TempDir dir;
    Settings ini{dir.folder()};
    Tfrm_calc calc{ui, ini, Locale::german()};
    Tfrm_print print{ui};
};

TEST_F(CalcChartTest, FillingReadsTheThresholdsTheHintsUse) {
    // Stored before Fill, which is when the thresholds are read. Protein 40 then misses 45, while
    // fat was not stored and falls back to 10.
    ini.store(SettingKey::Protein, "45");
    ini.store(SettingKey::H2o, "25");
    calc.Fill(report(), 6);
    EXPECT_EQ(calc.chart.nutrients[0].threshold, 45);
    EXPECT_FALSE(calc.chart.nutrients[0].reached);
    EXPECT_EQ(calc.chart.nutrients[1].threshold, 10);
    EXPECT_EQ(calc.chart.nutrients[3].threshold, 25);
}

TEST_F(CalcChartTest, PrintingThePrintCopyTakesTheChartAlong) {
    // The print window is never filled here, so a title in its chart can only have come from the
    // details window during the click.
    calc.frm_print = &print;
    calc.Fill(report(), 40);
    calc.ClientHeight = 100;
    calc.FormMouseWheelDown();
    calc.FormMouseWheelDown();
    ui.printerAnswers.push_back(true);
    calc.lbl_druckenClick();
    EXPECT_EQ(ui.printed, (std::vector<std::string>{"frm_print"}));
    EXPECT_EQ(print.chart.title, "Zusammensetzung: Herbst/Winter");
}

TEST_F(CalcChartTest, SavingAsPdfProposesTheMixNameAndWritesWhereChosen) {
    calc.Fill(report(), 6);
    // No answer is queued, which the fake treats as a cancelled dialog. The request is still
    // recorded, hence two requests after the second click.
    calc.lbl_pdfClick();  // cancelled
    EXPECT_TRUE(ui.savedPdfs.empty());
    ui.saveAnswers.push_back(dir.file("Herbst.pdf"));
    calc.lbl_pdfClick();
    ASSERT_EQ(ui.saveRequests.size(), 2u);
    // The slash in "Herbst/Winter" cannot stand in a file name and becomes an underscore.
    EXPECT_EQ(ui.saveRequests[0].fileName, "Herbst_Winter.pdf");
    EXPECT_EQ(ui.saveRequests[0].filter, "PDF-Dokument (*.pdf)|*.pdf");
    EXPECT_EQ(ui.saveRequests[0].defaultExt, "pdf");
    EXPECT_EQ(
        ui.savedPdfs,
        (std::vector<std::pair<std::string, std::string>>{{"frm_calc", dir.file("Herbst.pdf")}}));
    // The link sits under "Drucken" and moves with it.
    EXPECT_EQ(calc.lbl_pdf.top, calc.lbl_drucken.top + 18);
    // Left plus width is compared, so the two links share their right edge even though their
    // captions differ in length.
    EXPECT_EQ(calc.lbl_pdf.left + calc.lbl_pdf.width,
              calc.lbl_drucken.left + calc.lbl_drucken.width);
}

TEST_F(CalcChartTest, SavingAsPdfInEnglishOffersAnEnglishFilter) {
    const test::EnglishTexts english;
    // The fixture's window was built before the switch, so a second one is needed to get English
    // captions. It is never filled, so there is no mix name and the proposal is "Mix.pdf".
    Tfrm_calc englishCalc{ui, ini, Locale::german()};
    englishCalc.lbl_pdfClick();
    ASSERT_EQ(ui.saveRequests.size(), 1u);
    EXPECT_EQ(ui.saveRequests[0].filter, "PDF document (*.pdf)|*.pdf");
    EXPECT_EQ(ui.saveRequests[0].fileName, "Mix.pdf");
    EXPECT_EQ(englishCalc.lbl_pdf.caption, "Save as PDF…");
    EXPECT_EQ(englishCalc.Caption, "Calculation details");
}

}  // namespace
