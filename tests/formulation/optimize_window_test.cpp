/*
 * Drives the optimiser window through its public fields and click handlers, against a main window
 * whose recipe grid supplies the ingredients. The usual path is to fill the grid, call FormShow to
 * load candidates and settings, set limits and targets as German number text, click optimise, then
 * read labels, result rows or the grid. The handlers run synchronously, so results can be checked
 * right after a click. A cancel therefore has to come from inside the run, through the UI's event
 * processing.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <tuple>
#include <utility>

#include "app/main.h"
#include "formulation/optimize.h"
#include "platform/errors.h"
#include "tests/support/main_fixture.h"

namespace tz {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

struct OptimizeWindow : test::MainWindowFixture {
    Tfrm_main& main = create();
    Tfrm_optimize w{ui, main};

    void SetUp() override {
        // Salz is the cheapest filler; the tests that want the two meals alone fix it at 0.
        addRow(1, "", "Heringsmehl", "Nord", "2,85", "70");
        addRow(2, "20", "Maismehl", "Süd", "0,95", "9");
        addRow(3, "5", "Salz", "Süd", "0,50", "0");
        // Row 4 exists but gets no cells here. The window must skip it, as the tests count on
        // exactly three candidates, with row r at index r - 1.
        main.mix.StringGrid1.setRowCount(5);
        main.changes.start();  // the recipe as composed is where undo stops
    }
    void addRow(int r, const char* share, const char* description, const char* supplier,
                const char* price, const char* protein) {
        RecipeGrid& g = main.mix.StringGrid1;
        g.setCell(ColShare, r, share);
        g.setCell(ColDescription, r, description);
        g.setCell(ColSupplier, r, supplier);
        g.setCell(ColPrice, r, price);
        for (int c : {ColCost, ColFat, ColCarbs, ColBulk, ColH2o}) g.setCell(c, r, "0");
        g.setCell(ColProtein, r, protein);
    }
};

// The real solver, counting the continuous solves of the answer a user reads
// (the only ones that ask for sensitivity ranges).
struct CountingSolver : LpSolver {
    explicit CountingSolver(int& answerSolves) : solves(answerSolves) {}
    std::unique_ptr<LpSolver> real = makeCoinSolver();
    // Refers to the test's own counter because the window takes ownership of the solver. The
    // counter must be declared before the window so that it outlives it.
    int& solves;
    LpSolution solveContinuous(const LpModel& m, const KeepGoing& k) override {
        if (m.ranging) ++solves;
        return real->solveContinuous(m, k);
    }
    LpSolution solveInteger(const LpModel& m, const KeepGoing& k) override {
        return real->solveInteger(m, k);
    }
};

TEST_F(OptimizeWindow, TheContinuousAnswerIsSolvedOnceForBothAnswers) {
    int solves = 0;
    Tfrm_optimize counted{ui, main, std::make_unique<CountingSolver>(solves)};
    counted.FormShow();
    // Candidates exist only after FormShow. Index 2 is Salz from grid row 3; left free at 0,50
    // €/kg it would displace Maismehl and change the expected price.
    counted.candidates[2].fixed = "0";
    counted.grd_ziele.min[NutProtein] = "40";
    counted.btn_optimierenClick();
    EXPECT_EQ(counted.lbl_status, "Günstigster Mix mit einer Nachkommastelle: 1,92 € je kg");
    EXPECT_EQ(solves, 1);
}

TEST_F(OptimizeWindow, TakesTheRecipeRowsAsCandidates) {
    w.FormShow();
    ASSERT_EQ(w.candidates.size(), 3u);
    EXPECT_EQ(w.candidates[0].name(), "Heringsmehl (Nord)");
    EXPECT_EQ(w.cmb_quelleItems.front(), "Zutaten des Rezepts");
}

TEST_F(OptimizeWindow, OptimiseShowsTheContinuousAnswerFirstThenTheOneDecimalMix) {
    w.FormShow();
    w.candidates[2].fixed = "0";
    w.grd_ziele.min[NutProtein] = "40";
    w.btn_optimierenClick();
    EXPECT_GE(ui.windowChangedCount, 1);  // the continuous answer was shown meanwhile
    EXPECT_EQ(w.lbl_status, "Günstigster Mix mit einer Nachkommastelle: 1,92 € je kg");
    // With 50,9 % the protein is 35,63 + 4,419 = 40,049 %, while 50,8 % would give only 39,988 %
    // and miss the target. The price is 1,45065 + 0,46645 = 1,9171 €, shown as 1,92. Salz, fixed
    // at 0, gets no result row.
    EXPECT_THAT(w.grd_ergebnis,
                ElementsAre(std::array<std::string, 2>{"Heringsmehl (Nord)", "50,9"},
                            std::array<std::string, 2>{"Maismehl (Süd)", "49,1"}));
    // The second figure adds contributions rounded per row: 35,63 becomes 36 and 4,419 becomes 4,
    // so it reads 40 where the true content is 40,05.
    EXPECT_THAT(w.lbl_naehrwerte[1], "Protein: 40,05 % (Kalkulation 40 %)");
    EXPECT_FALSE(w.busy);
    EXPECT_EQ(w.btn_optimierenCaption, "Optimieren");
}

// Every nutrient and egg field its own value: a column or egg field taken for
// another shows in the figures.
TEST_F(OptimizeWindow, EveryNutrientAndEggFieldReachesItsOwnFigure) {
    dir.write("options.ini", "[options]\neicalc=-1\neiprotein=6,5\neifett=5\neikhd=0,5\n");
    main.mix.edt_eier.text = "10";
    RecipeGrid& g = main.mix.StringGrid1;
    for (auto [r, fat, carbs, h2o] :
         {std::tuple{1, "10", "2", "15"}, std::tuple{2, "4", "70", "40"}}) {
        g.setCell(ColFat, r, fat);
        g.setCell(ColCarbs, r, carbs);
        g.setCell(ColH2o, r, h2o);
    }
    w.FormShow();
    w.candidates[0].fixed = "50";
    w.candidates[1].fixed = "50";
    w.candidates[2].fixed = "0";
    w.btn_optimierenClick();
    // Ten eggs per kg add 6,5 % protein, 5 % fat and 0,5 % carbohydrates. True protein is 35 + 4,5
    // + 6,5 = 46, but the Kalkulation figure rounds each part half to even, 35 + 4 + 6 = 45.
    // Likewise carbohydrates give 1 + 35 + 0 = 36, and solubility, fed by the ColH2o column, 8 +
    // 20 = 28 against a true 27,5.
    EXPECT_THAT(
        w.lbl_naehrwerte,
        ElementsAre("Preis: 1,90 € je kg", "Protein: 46 % (Kalkulation 45 %)",
                    "Fett: 12 % (Kalkulation 12 %)", "Kohlenhydrate: 36,5 % (Kalkulation 36 %)",
                    "Löslichkeit: 27,5 % (Kalkulation 28 %)"));
}

TEST_F(OptimizeWindow, ApplyWritesSharesAndTheBoxFollows) {
    w.FormShow();
    w.candidates[2].fixed = "0";
    w.grd_ziele.min[NutProtein] = "40";
    w.btn_optimierenClick();
    // Copies of the texts, taken before applying overwrites the cells; the undo check below
    // compares against them.
    const std::vector<std::string> before{main.mix.StringGrid1.cell(ColShare, 1),
                                          main.mix.StringGrid1.cell(ColShare, 2),
                                          main.mix.StringGrid1.cell(ColShare, 3)};
    w.btn_uebernehmenClick();
    // A reference, so the later checks see the grid as undo and redo change it.
    const RecipeGrid& g = main.mix.StringGrid1;
    EXPECT_EQ(g.cell(ColShare, 1), "50,9");
    EXPECT_EQ(g.cell(ColShare, 2), "49,1");
    EXPECT_EQ(g.cell(ColShare, 3), "0");  // left out: kept with share 0
    EXPECT_EQ(g.cell(ColCost, 1), "1,45");
    EXPECT_EQ(main.summary.lbl_prot_prozent, "40% ");
    EXPECT_EQ(main.summary.lbl_prozent_prozent, "100% ");
    for (const auto& m : ui.messages) ADD_FAILURE() << m.text;

    // One "Rückgängig" takes the whole result back, one "Wiederholen" brings it again.
    main.Rckgngig1Click();
    EXPECT_EQ(g.cell(ColShare, 1), before[0]);
    EXPECT_EQ(g.cell(ColShare, 2), before[1]);
    EXPECT_EQ(g.cell(ColShare, 3), before[2]);
    main.Wiederholen1Click();
    EXPECT_EQ(g.cell(ColShare, 1), "50,9");
    EXPECT_EQ(g.cell(ColShare, 3), "0");
}

TEST_F(OptimizeWindow, InfeasibleTargetsExplainThemselves) {
    w.FormShow();
    // Salz is left free here, so protein can range from 0 % (all Salz) to 70 % (all Heringsmehl),
    // and 80 % lies beyond any mix.
    w.grd_ziele.min[NutProtein] = "80";
    w.btn_optimierenClick();
    EXPECT_EQ(w.lbl_status, "Diese Ziele sind mit den Zutaten nicht erreichbar");
    EXPECT_EQ(w.lbl_satz, "Diese Grenzen passen nicht zusammen: Protein min 80 %.");
    EXPECT_THAT(w.lst_probleme,
                ::testing::Contains("Protein: mit diesen Zutaten 0,0 bis 70,0 % erreichbar"));
    EXPECT_FALSE(w.btn_uebernehmenEnabled);
    // Calls the handler directly although the button is disabled: without a usable mix it must
    // leave the recipe untouched, so Maismehl keeps its 20.
    w.btn_uebernehmenClick();
    EXPECT_EQ(main.mix.StringGrid1.cell(ColShare, 2), "20");
}

// Clicks "Abbrechen" the first time the search lets events through.
struct CancellingUi : test::FakeUi {
    std::function<void()> onEvents;
    void processEvents() override {
        FakeUi::processEvents();
        // The callback is emptied before it is called. The click it makes may process events
        // again, and a callback still set would then fire a second time.
        if (onEvents) std::exchange(onEvents, nullptr)();
    }
};

struct OptimizeWindowCancel : test::MainWindowFixtureWith<CancellingUi> {
    Tfrm_main& main = create();
    Tfrm_optimize w{ui, main};
};

TEST_F(OptimizeWindowCancel, ACancelBeforeAnyMixSaysSoAndIsNoFailure) {
    RecipeGrid& g = main.mix.StringGrid1;
    for (int c : {ColCost, ColFat, ColCarbs, ColBulk, ColH2o}) g.setCell(c, 1, "0");
    g.setCell(ColDescription, 1, "Heringsmehl");
    g.setCell(ColPrice, 1, "2,85");
    g.setCell(ColProtein, 1, "70");
    g.setRowCount(3);
    w.FormShow();
    // Heringsmehl alone has 70 % protein and meets this target, so the missing mix can only come
    // from the cancel, not from an unreachable goal.
    w.grd_ziele.min[NutProtein] = "40";
    // A click on the same button while the search is running counts as the cancel, which is why
    // the handler is re-entered here from inside its own run.
    ui.onEvents = [&] { w.btn_optimierenClick(); };
    w.btn_optimierenClick();
    EXPECT_EQ(w.lbl_status, "Abgebrochen: noch kein Mix mit einer Nachkommastelle gefunden");
    EXPECT_FALSE(w.btn_uebernehmenEnabled);
    EXPECT_FALSE(w.busy);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(OptimizeWindow, TheTimeLimitIsCheckedAndKeptInTheSettings) {
    w.FormShow();
    EXPECT_EQ(w.edt_zeitlimit, "10");
    w.candidates[2].fixed = "0";
    w.edt_zeitlimit = "25";
    w.btn_optimierenClick();
    EXPECT_EQ(main.settings().extraValue("ziele", "zeitlimit"), "25");
    w.edt_zeitlimit = "0";
    EXPECT_THAT([&] { w.btn_optimierenClick(); },
                ThrowsMessage<AppError>(::testing::StrEq(
                    "Das Zeitlimit \"0\" ist keine Zahl von 1 bis 3600 (Sekunden).")));
    // Showing the window again reloads the limit from the settings. Getting 25 back proves that
    // the refused 0 was not stored over it.
    w.FormShow();
    EXPECT_EQ(w.edt_zeitlimit, "25");
}

TEST_F(OptimizeWindow, BadTargetIsRefusedInGerman) {
    w.FormShow();
    // The value would be in range; it is refused for its decimal point, since German numbers take
    // a comma.
    w.grd_ziele.max[NutFat] = "12.5";
    EXPECT_THAT([&] { w.btn_optimierenClick(); },
                ThrowsMessage<AppError>(HasSubstr("\"12.5\" ist keine Zahl zwischen 0 und 100")));
}

TEST_F(OptimizeWindow, ProfilesRoundTripThroughTheSettingsFile) {
    w.FormShow();
    w.grd_ziele.min[NutProtein] = "35";
    w.grd_ziele.max[NutFat] = "12";
    w.cmb_profilText = "Winter";
    w.btn_profil_speichernClick();
    EXPECT_THAT(w.cmb_profilItems, ElementsAre("Winter"));
    // Clears the targets so that the values checked below can only have come from the stored
    // profile, picked by the name in the box.
    w.grd_ziele = {};
    w.cmb_profilText = "Winter";
    w.cmb_profilChange();
    EXPECT_EQ(w.grd_ziele.min[NutProtein], "35");
    EXPECT_EQ(w.grd_ziele.max[NutFat], "12");
    w.btn_profil_loeschenClick();
    EXPECT_TRUE(w.cmb_profilItems.empty());
}

}  // namespace
}  // namespace tz
