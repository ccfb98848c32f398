// The optimiser's findings in words: German figures in their places, and the
// same findings in English, numbers as the environment writes them.
#include "formulation/explain.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/errors.h"
#include "tests/support/language.h"
#include "tests/support/stopping_solver.h"

namespace tz {
namespace {

using ::testing::ElementsAre;

// Figures are text in the number format of the locale used for solving. The nutrients stand in the
// order protein, fat, carbohydrate, solubility; with the last three at 0, only protein and price
// decide the mix.
Candidate meal(const char* name, const char* price, const char* protein) {
    Candidate c;
    c.description = name;
    c.price = price;
    c.nutrients = {protein, "0", "0", "0"};
    return c;
}

// Heringsmehl and Maismehl for at least 40 % protein, in either number format.
struct Explained : ::testing::Test {
    std::unique_ptr<LpSolver> solver = makeCoinSolver();
    Locale locale = Locale::german();
    FormulationInput in;
    // Changes how figures are read as well as written, so it belongs before solve() and goes with
    // candidates written with a point. The language of the words is set separately.
    void useDecimalPoint() {
        locale.decimalSeparator = '.';
        locale.shortDateFormat = "dd/MM/yyyy";
    }
    // Replaces the whole candidate list, so further candidates are added after this call. For 40 %
    // protein the exact share of Heringsmehl is 31/61, about 50.82 %, which no share with one
    // decimal place meets.
    void twoMeals(const char* herring, const char* maize) {
        in.candidates = {meal("Heringsmehl", herring, "70"), meal("Maismehl", maize, "9")};
        in.targets.min[NutProtein] = "40";
    }
    // Builds an optimiser from the current input on each call; the parameter lets a test put a
    // stopping solver in place of the fixture's own.
    MixAnswer solve(LpSolver& with) { return Optimizer(in, locale, with).solve(); }
    MixAnswer solve() { return solve(*solver); }
};

TEST_F(Explained, AStoppedSearchNamesPriceGapAndCauseInTheirPlaces) {
    twoMeals("2,85", "0,95");
    test::StoppingSolver halting;
    const MixAnswer a = solve(halting);
    ASSERT_EQ(a.outcome, Outcome::Stopped);
    EXPECT_EQ(headline(a, StopCause::Cancelled, "10", locale),
              "Abgebrochen: bester bisher gefundener Mix, 1,92 € je kg, höchstens 0,001 € je kg "
              "über dem günstigsten möglichen Mix");
    // The cause is given to headline() and is not part of the answer, so one answer serves both
    // wordings. The seconds appear only for the time limit; the "10" passed with the cancel above
    // is not shown.
    EXPECT_EQ(headline(a, StopCause::TimeLimit, "25", locale),
              "Zeitlimit von 25 s erreicht: bester bisher gefundener Mix, 1,92 € je kg, "
              "höchstens 0,001 € je kg über dem günstigsten möglichen Mix");
    // An answer without a mix has neither price nor gap to name, so the headline takes its other
    // wording.
    MixAnswer none;
    none.outcome = Outcome::Stopped;
    EXPECT_EQ(headline(none, StopCause::TimeLimit, "25", locale),
              "Zeitlimit von 25 s erreicht: noch kein Mix mit einer Nachkommastelle gefunden");
}

TEST_F(Explained, CheapestMixInEnglish) {
    // Stands before solve() because the answer already carries finished sentences, such as
    // a.sentence, and not only figures.
    const test::EnglishTexts english;
    useDecimalPoint();
    twoMeals("2.85", "0.95");
    in.candidates.push_back(meal("Sojamehl", "2.20", "45"));
    const MixAnswer a = solve();
    ASSERT_EQ(a.outcome, Outcome::Optimal);
    EXPECT_EQ(headline(a, StopCause::Cancelled, "10", locale),
              "Cheapest mix with one decimal place: 1.92 € per kg");
    EXPECT_EQ(a.sentence,
              "The price is set by Protein min 40 %; without this limit the mix would be "
              "cheaper.");
    ASSERT_EQ(a.shadows.size(), 1u);
    EXPECT_EQ(a.shadows[0].target, "Protein min 40 %");
    // One point of protein swaps 1/61 of the mix from Maismehl to Heringsmehl: 1.90 / 61 = 0.031
    // €. The range ends at the protein of each meal alone, 9 and 70 %.
    EXPECT_EQ(a.shadows[0].text,
              "each percentage point more costs 0.031 € per kg, one less saves 0.031 €; holds "
              "for Protein from 9 to 70 % (unrounded mix)");
    ASSERT_EQ(a.roles.size(), 3u);
    EXPECT_EQ(a.roles[0].role, "in the mix, share set by the targets");
    // Below 0.95 Heringsmehl would be cheaper than Maismehl and the protein limit would no longer
    // set the price. Above 3.07 Sojamehl would come in: 0.95 + 2.12 * 36/61 reaches its 2.20.
    EXPECT_EQ(a.roles[0].price, "same ingredients from 0.95 to 3.07 €/kg (unrounded mix)");
    EXPECT_EQ(a.roles[2].role, "not in the mix");
    // Heringsmehl and Maismehl blended to the 45 % protein of Sojamehl cost 0.95 + 1.90 * 36/61 =
    // 2.07, so it pays only below that.
    EXPECT_EQ(a.roles[2].price, "worth it below 2.07 €/kg");
    EXPECT_THAT(
        figureLines(a, locale),
        ElementsAre("Price: 1.92 € per kg", "Protein: 40.02 % (calculation box 40 %)",
                    "Fat: 0 % (calculation box 0 %)", "Carbohydrate: 0 % (calculation box 0 %)",
                    "Solubility: 0 % (calculation box 0 %)"));
}

TEST_F(Explained, AStoppedSearchInEnglish) {
    const test::EnglishTexts english;
    useDecimalPoint();
    twoMeals("2.85", "0.95");
    test::StoppingSolver halting;
    const MixAnswer a = solve(halting);
    ASSERT_EQ(a.outcome, Outcome::Stopped);
    EXPECT_EQ(headline(a, StopCause::Cancelled, "10", locale),
              "Cancelled: best mix found so far, 1.92 € per kg, at most 0.001 € per kg above the "
              "cheapest possible mix");
    EXPECT_EQ(headline(a, StopCause::TimeLimit, "25", locale),
              "Time limit of 25 s reached: best mix found so far, 1.92 € per kg, at most 0.001 € "
              "per kg above the cheapest possible mix");
    MixAnswer none;
    none.outcome = Outcome::Stopped;
    EXPECT_EQ(headline(none, StopCause::Cancelled, "10", locale),
              "Cancelled: no mix with one decimal place found yet");
}

TEST_F(Explained, TargetsThatCannotHoldInEnglish) {
    const test::EnglishTexts english;
    useDecimalPoint();
    twoMeals("2.85", "0.95");
    // With at most 30 % Heringsmehl the protein reaches 0.3 * 70 + 0.7 * 9 = 27.3 %, short of the
    // 40 % wanted. The same 27.3 ends the reachable range below.
    in.candidates[0].upper = "30";
    const MixAnswer a = solve();
    ASSERT_EQ(a.outcome, Outcome::Infeasible);
    EXPECT_EQ(headline(a, StopCause::Cancelled, "10", locale),
              "These targets are out of reach with these ingredients");
    EXPECT_EQ(a.sentence,
              "These limits cannot all hold at once: Heringsmehl at most 30 %, Protein min 40 %.");
    EXPECT_THAT(a.reachable,
                ElementsAre("Protein: 9.0 to 27.3 % within reach of these ingredients",
                            "Fat: 0.0 to 0.0 % within reach of these ingredients",
                            "Carbohydrate: 0.0 to 0.0 % within reach of these ingredients",
                            "Solubility: 0.0 to 0.0 % within reach of these ingredients"));
}

TEST_F(Explained, ANearestMixInEnglish) {
    const test::EnglishTexts english;
    useDecimalPoint();
    twoMeals("2.85", "0.95");
    // Minimum and maximum now both ask for exactly 40 %. 50.8 % Heringsmehl gives 39.988 and 50.9
    // % gives 40.049, so the first comes nearest and misses by 0.012.
    in.targets.max[NutProtein] = "40";
    const MixAnswer a = solve();
    ASSERT_EQ(a.outcome, Outcome::TargetsMissed);
    EXPECT_EQ(headline(a, StopCause::Cancelled, "10", locale),
              "No mix with one decimal place keeps every target");
    EXPECT_EQ(a.sentence,
              "No mix with one decimal place keeps every target; the one shown comes nearest.");
    EXPECT_THAT(a.misses, ElementsAre("Protein min 40 %: true content 39.988 %, 0.012 "
                                      "percentage points too low"));
}

TEST_F(Explained, BadFiguresAreRefusedInEnglish) {
    const test::EnglishTexts english;
    useDecimalPoint();
    twoMeals("2.85", "0.95");
    // The figure has the form of a number but lies far above 100; the message quotes it as it was
    // typed.
    in.targets.max[NutFat] = "1E300";
    EXPECT_THAT([&] { solve(); }, ThrowsMessage<AppError>(::testing::StrEq(
                                      "Target Fat max '1E300' is not between 0 and 100 %.")));
}

}  // namespace
}  // namespace tz
