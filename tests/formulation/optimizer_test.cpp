#include "formulation/optimizer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>

#include "platform/errors.h"
#include "tests/support/stopping_solver.h"

namespace tz {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

Candidate meal(std::string name, std::string price, std::string protein, std::string upper = "",
               std::string fat = "0") {
    Candidate c;
    c.description = std::move(name);
    c.price = std::move(price);
    c.nutrients = {std::move(protein), std::move(fat), "0", "0"};
    c.upper = std::move(upper);
    return c;
}

struct Fixture : ::testing::Test {
    std::unique_ptr<LpSolver> solver = makeCoinSolver();
    FormulationInput in;
    MixAnswer solve() {
        Optimizer opt(in, Locale::german(), *solver);
        return opt.solve();
    }
};

struct TwoMeals : Fixture {
    TwoMeals() {
        in.candidates = {meal("Heringsmehl", "2,85", "70"), meal("Maismehl", "0,95", "9")};
        in.targets.min[NutProtein] = "40";
    }
};

TEST_F(TwoMeals, OneDecimalMixKeepsProteinOnBothMeasures) {
    const MixAnswer a = solve();
    EXPECT_EQ(a.outcome, Outcome::Optimal);
    EXPECT_THAT(a.tenths, ElementsAre(509, 491));  // 50,8 would give 39,99 % true protein
    EXPECT_EQ(a.boxFigure[NutProtein], 40);
    EXPECT_NEAR(a.trueContent[NutProtein], 40.049, 1e-9);
    EXPECT_TRUE(a.misses.empty());
    EXPECT_NEAR(a.shares[0], 50.8197, 1e-3);
}

TEST_F(TwoMeals, ReportsRolesAndWhatAProteinPointCosts) {
    const MixAnswer a = solve();
    ASSERT_EQ(a.shadows.size(), 1u);
    EXPECT_EQ(a.shadows[0].target, "Protein min 40 %");
    EXPECT_NEAR(a.shadows[0].euroPerPoint, (2.85 - 0.95) / (70 - 9), 1e-9);
    EXPECT_THAT(a.shadows[0].text, HasSubstr("kostet 0,031 € je kg"));
    // Between all Maismehl (9 %) and all Heringsmehl (70 %) the price per point holds.
    EXPECT_NEAR(a.shadows[0].validFrom, 9, 1e-6);
    EXPECT_NEAR(a.shadows[0].validTo, 70, 1e-6);
    EXPECT_THAT(a.shadows[0].text, HasSubstr("gilt von 9 bis 70 % Protein (ungerundeter Mix)"));
    // Heringsmehl stays in the mix down to Maismehl's price and at any price above.
    EXPECT_EQ(a.roles[0].price,
              "behält seine Zutaten von 0,95 bis beliebig viel €/kg "
              "(ungerundeter Mix)");
    ASSERT_EQ(a.roles.size(), 2u);
    EXPECT_EQ(a.roles[0].role, "im Mix, Anteil von den Zielen bestimmt");
    EXPECT_EQ(a.roles[1].role, "im Mix, Anteil von den Zielen bestimmt");
    EXPECT_THAT(a.sentence, HasSubstr("Protein min 40 %"));
}

TEST_F(TwoMeals, LeftOutCandidateGetsItsEntryPrice) {
    // Sojamehl at 2,20 €/kg with 45 % protein is dearer than the protein it brings
    // at the mix's marginal cost; it would enter below 2,07 €/kg.
    in.candidates.push_back(meal("Sojamehl", "2,20", "45"));
    const MixAnswer a = solve();
    ASSERT_EQ(a.roles.size(), 3u);
    EXPECT_EQ(a.roles[2].role, "nicht im Mix");
    EXPECT_EQ(a.roles[2].price, "lohnt unter 2,07 €/kg");
}

TEST_F(TwoMeals, UsableShareBoundHolds) {
    in.candidates.push_back(meal("Sojamehl", "1,60", "45", "30"));
    const MixAnswer a = solve();
    EXPECT_EQ(a.outcome, Outcome::Optimal);
    EXPECT_EQ(a.tenths[2], 300);
    EXPECT_EQ(a.roles[2].role, "bis zur Grenze eingesetzt");
    EXPECT_THAT(a.sentence, HasSubstr("Sojamehl höchstens 30 %"));
    Optimizer opt(in, Locale::german(), *solver);
    EXPECT_TRUE(opt.missedTargets(a.tenths).empty());
}

TEST_F(TwoMeals, InfeasibleTargetsNameTheConflictAndReachableRanges) {
    in.candidates[0].upper = "30";
    in.targets.max[NutFat] = "12";
    const MixAnswer a = solve();
    EXPECT_EQ(a.outcome, Outcome::Infeasible);
    EXPECT_THAT(a.conflict, ElementsAre("Heringsmehl höchstens 30 %", "Protein min 40 %"));
    EXPECT_EQ(a.reachable[NutProtein], "Protein: mit diesen Zutaten 9,0 bis 27,3 % erreichbar");
    EXPECT_EQ(a.sentence,
              "Diese Grenzen passen nicht zusammen: Heringsmehl höchstens 30 %, Protein min 40 %.");
}

// The real solver until a cancel: every continuous solve after the first few says stopped.
struct CancelledAfter : LpSolver {
    explicit CancelledAfter(int solves) : left(solves) {}
    std::unique_ptr<LpSolver> real = makeCoinSolver();
    int left;
    LpSolution solveContinuous(const LpModel& m, const KeepGoing& k) override {
        if (left-- > 0) return real->solveContinuous(m, k);
        LpSolution s;
        s.status = LpStatus::Stopped;
        return s;
    }
    LpSolution solveInteger(const LpModel& m, const KeepGoing& k) override {
        return real->solveInteger(m, k);
    }
};

TEST_F(TwoMeals, ACancelledConflictSearchSaysItsListMayBeLonger) {
    in.candidates[0].upper = "30";
    in.targets.max[NutFat] = "12";
    // The answer's own solve, then one step of the search for the smallest conflict.
    CancelledAfter cancelled(2);
    Optimizer opt(in, Locale::german(), cancelled);
    const MixAnswer a = opt.solve();
    EXPECT_EQ(a.outcome, Outcome::Infeasible);
    // What was kept still conflicts: the fat maximum was never shown unneeded.
    EXPECT_THAT(a.conflict,
                ElementsAre("Heringsmehl höchstens 30 %", "Protein min 40 %", "Fett max 12 %"));
    EXPECT_EQ(a.sentence,
              "Suche abgebrochen: Diese Grenzen passen nicht zusammen, doch vielleicht sind nicht "
              "alle nötig: Heringsmehl höchstens 30 %, Protein min 40 %, Fett max 12 %.");
}

TEST_F(TwoMeals, TargetOutsideAllIngredientsNamesOnlyItself) {
    in.targets.min[NutProtein] = "75";
    const MixAnswer a = solve();
    EXPECT_EQ(a.outcome, Outcome::Infeasible);
    EXPECT_THAT(a.conflict, ElementsAre("Protein min 75 %"));
    EXPECT_EQ(a.reachable[NutProtein], "Protein: mit diesen Zutaten 9,0 bis 70,0 % erreichbar");
}

TEST_F(TwoMeals, NoOneDecimalMixReportsTheShortfall) {
    in.targets.max[NutProtein] = "40";  // 40,000 exactly needs 50,8197 %
    const MixAnswer a = solve();
    EXPECT_EQ(a.outcome, Outcome::TargetsMissed);
    EXPECT_THAT(a.tenths, ElementsAre(508, 492));
    EXPECT_THAT(
        a.misses,
        ElementsAre("Protein min 40 %: wahrer Gehalt 39,988 %, 0,012 Prozentpunkte zu wenig"));
}

TEST_F(TwoMeals, ATinyMissIsPrintedWithAllItsDigits) {
    in.targets.min[NutProtein] = "39,988001";
    Optimizer opt(in, Locale::german(), *solver);
    EXPECT_THAT(opt.missedTargets({508, 492}),
                ElementsAre("Protein min 39,988001 %: wahrer Gehalt 39,988 %, 0,000001 "
                            "Prozentpunkte zu wenig"));
}

TEST_F(TwoMeals, CandidateBoundsThatConflictReachNothing) {
    in.candidates[0].minimum = "60";
    in.candidates[1].minimum = "50";
    const MixAnswer a = solve();
    EXPECT_EQ(a.outcome, Outcome::Infeasible);
    EXPECT_EQ(a.reachable[NutProtein],
              "Protein: nicht erreichbar, die Grenzen der Zutaten lassen keinen Mix zu");
}

// A solver whose one-decimal mix breaks the sum and a bound: the optimiser
// checks the mix itself and never calls it good.
struct SloppySolver : LpSolver {
    std::unique_ptr<LpSolver> real = makeCoinSolver();
    LpSolution solveContinuous(const LpModel& m, const KeepGoing& k) override {
        return real->solveContinuous(m, k);
    }
    LpSolution solveInteger(const LpModel& m, const KeepGoing&) override {
        LpSolution s;
        s.status = LpStatus::Optimal;
        s.x.assign(m.cost.size(), 0);
        s.x[0] = 520;
        s.x[1] = 479;
        return s;
    }
};

TEST_F(TwoMeals, TheFinalMixIsCheckedForItsSumAndBounds) {
    in.candidates[0].upper = "51";
    SloppySolver sloppy;
    Optimizer opt(in, Locale::german(), sloppy);
    const MixAnswer a = opt.solve();
    EXPECT_NE(a.outcome, Outcome::Optimal);
    EXPECT_THAT(a.misses, ElementsAre("Heringsmehl: Anteil 52 % über seiner Obergrenze",
                                      "Die Anteile ergeben 99,9 % statt 100 %"));
}

// A search stopped after its first mix: the mix is shown with how much dearer
// than the cheapest it can be at most, never as the cheapest.
TEST_F(TwoMeals, AStoppedSearchShowsItsBestMixAndTheMostItCanCostTooMuch) {
    test::StoppingSolver stopping;
    Optimizer opt(in, Locale::german(), stopping);
    const MixAnswer a = opt.solve();
    EXPECT_EQ(a.outcome, Outcome::Stopped);
    EXPECT_THAT(a.tenths, ElementsAre(509, 491));
    // 1,9171 €: no one-decimal mix is cheaper than the relaxation on the tenths'
    // grid, 1,91615 €, itself above the continuous optimum of 1,91557 €.
    EXPECT_NEAR(a.gapPerKg, 0.00095, 1e-9);
    EXPECT_TRUE(a.misses.empty());
}

// The box rounds each row half to even; a target must hold there too.
struct BoxMeasure : Fixture {
    BoxMeasure() { in.candidates = {meal("Eiweiß", "2", "10"), meal("Füller", "1", "0")}; }
};

TEST_F(BoxMeasure, BoxFigureBindsWhereItRoundsDown) {
    struct Case {
        const char* min;
        int tenths;
    };
    // 1,4: true needs 14,0 %, the box then shows 1 → 15,0 % (1,5 rounds to 2).
    // 2,4: 25,0 % would be the tie 2,5 → 2; the box needs 25,1 %.
    for (const Case& c : {Case{"1", 100}, Case{"1,4", 150}, Case{"2,4", 251}}) {
        in.targets.min[NutProtein] = c.min;
        const MixAnswer a = solve();
        EXPECT_EQ(a.outcome, Outcome::Optimal) << c.min;
        EXPECT_EQ(a.tenths[0], c.tenths) << c.min;
    }
}

TEST_F(BoxMeasure, BoxThatCannotReachItsTargetIsReportedNotPassedOff) {
    // Two rows of 1,4 points each: true 2,8 %, but the box shows 1 + 1.
    in.candidates = {meal("A", "1", "14", "10"), meal("B", "1,1", "14", "10"),
                     meal("Füller", "0,1", "0")};
    in.targets.min[NutProtein] = "2,5";
    const MixAnswer a = solve();
    EXPECT_EQ(a.outcome, Outcome::TargetsMissed);
    EXPECT_THAT(a.misses, ElementsAre(HasSubstr("die Kalkulation zeigt 2 %")));
}

TEST_F(BoxMeasure, EggsCountOnBothMeasures) {
    // 4 eggs of 6,5 g protein: 2,6 % true, 3 on the gauge.
    in.eggs = {true, "4", "6,5", "0", "0"};
    in.targets.min[NutProtein] = "5";
    const MixAnswer a = solve();
    EXPECT_EQ(a.outcome, Outcome::Optimal);
    EXPECT_EQ(a.tenths[0], 240);  // 2,4 + 2,6 = 5,0 true; box 2 + 3 = 5
    EXPECT_EQ(a.boxFigure[NutProtein], 5);
}

TEST_F(Fixture, BadInputIsAGermanError) {
    in.candidates = {meal("A", "1,5", "x")};
    EXPECT_THAT([&] { solve(); }, ThrowsMessage<AppError>(HasSubstr("'x' ist kein gültiger")));
    in.candidates = {};
    EXPECT_THAT([&] { solve(); }, ThrowsMessage<AppError>(HasSubstr("keine Zutaten")));
    in.candidates = {meal("A", "1", "1")};
    in.candidates[0].fixed = "12,25";
    EXPECT_THAT([&] { solve(); }, ThrowsMessage<AppError>(HasSubstr("Nachkommastelle")));
}

// Every number reaches the solver only inside a range it handles; the price of
// 1E27 once stopped the whole program inside the LP library.
TEST_F(Fixture, NumbersOutsideTheSolversRangeAreRefusedNamingTheIngredient) {
    struct Case {
        void (*set)(FormulationInput&);
        const char* message;
    };
    const Case cases[] = {
        {[](FormulationInput& f) { f.candidates[0].price = "1E27"; },
         "Hering: Preis '1E27' liegt nicht zwischen 0 und 1000000 €/kg."},
        {[](FormulationInput& f) { f.candidates[1].price = "1E18"; },
         "Mais: Preis '1E18' liegt nicht zwischen 0 und 1000000 €/kg."},
        {[](FormulationInput& f) { f.candidates[1].price = "1E308"; },
         "Mais: Preis '1E308' liegt nicht zwischen 0 und 1000000 €/kg."},
        {[](FormulationInput& f) { f.candidates[0].price = "-0,5"; },
         "Hering: Preis '-0,5' liegt nicht zwischen 0 und 1000000 €/kg."},
        {[](FormulationInput& f) { f.candidates[0].nutrients[NutSolubility] = "150"; },
         "Hering: Löslichkeit '150' liegt nicht zwischen 0 und 100 %."},
        {[](FormulationInput& f) { f.candidates[1].nutrients[NutCarbs] = "-1"; },
         "Mais: Kohlenhydrate '-1' liegt nicht zwischen 0 und 100 %."},
        {[](FormulationInput& f) { f.candidates[0].upper = "1E30"; },
         "Hering: Höchstanteil '1E30' liegt nicht zwischen 0 und 1000000 %."},
        {[](FormulationInput& f) { f.candidates[0].minimum = "100,5"; },
         "Hering: Mindestanteil '100,5' liegt nicht zwischen 0 und 100 %."},
        {[](FormulationInput& f) { f.candidates[1].fixed = "-10"; },
         "Mais: fester Anteil '-10' liegt nicht zwischen 0 und 100 %."},
        {[](FormulationInput& f) { f.targets.max[NutFat] = "1E300"; },
         "Ziel Fett max '1E300' liegt nicht zwischen 0 und 100 %."},
        {[](FormulationInput& f) { f.eggs.eggsPerKg = "1E27"; },
         "Eier je kg '1E27' liegt nicht zwischen 0 und 1000."},
        {[](FormulationInput& f) { f.eggs.carbs = "1E20"; },
         "Ei, Kohlenhydrate '1E20' liegt nicht zwischen 0 und 100 g."},
    };
    for (const Case& c : cases) {
        in.candidates = {meal("Hering", "2,85", "70", "", "9"), meal("Mais", "0,95", "9", "", "4")};
        in.targets = {};
        in.targets.min[NutProtein] = "40";
        in.eggs = {true, "4", "6,5", "5", "0,4"};
        c.set(in);
        EXPECT_THAT([&] { solve(); }, ThrowsMessage<AppError>(::testing::StrEq(c.message)))
            << c.message;
    }
}

TEST(ExactDecimal, SixDecimalsAreExactEvenWhereTheNumberIsShownWithAnExponent) {
    const Locale de = Locale::german();
    EXPECT_EQ(parseExact("0,000005", de).micros, 5);
    EXPECT_EQ(parseExact("0,000005", de).decimals, 6);
    EXPECT_EQ(parseExact("-0,00001", de).micros, -10);
    EXPECT_EQ(parseExact("12,5", de).micros, 12500000);
    EXPECT_THAT([&] { parseExact("0,0000005", de); },
                ThrowsMessage<AppError>(HasSubstr("höchstens sechs Nachkommastellen")));
    EXPECT_THAT([&] { parseExact("1E7", de); }, ThrowsMessage<AppError>(HasSubstr("1000000")));
}

// ---- property test against brute force over one-decimal mixes ----------------

struct Brute {
    std::vector<int> low, high;
    std::vector<long> price;                         // thousandths of a euro per kg
    std::vector<std::array<int, kNutrients>> value;  // tenths of a percent
    std::array<int, kNutrients> minT{-1, -1, -1, -1}, maxT{-1, -1, -1, -1};  // tenths, -1 = none
    int eggs = 0;                                                            // per kg
    std::array<int, kNutrients> eggGrams{};  // tenths of a gram; solubility stays 0

    // Independent of the optimiser: integers only. Content × 10^4 and box figures.
    static long roundHalfEven(long numerator, long denominator) {
        long q = numerator / denominator, r = numerator % denominator;
        if (2 * r > denominator || (2 * r == denominator && q % 2 == 1)) ++q;
        return q;
    }
    bool keeps(const std::vector<int>& x) const {
        for (std::size_t k = 0; k < kNutrients; ++k) {
            const long eggTimesG = long(eggs) * eggGrams[k];  // percent × 100
            long w = 100 * eggTimesG, box = roundHalfEven(eggTimesG, 100);
            for (std::size_t i = 0; i < x.size(); ++i) {
                const long t = long(value[i][k]) * x[i];  // contribution × 10000
                box += roundHalfEven(t, 10000);
                w += t;
            }
            if (minT[k] >= 0 && (w < long(minT[k]) * 1000 || box * 10 < minT[k])) return false;
            if (maxT[k] >= 0 && (w > long(maxT[k]) * 1000 || box * 10 > maxT[k])) return false;
        }
        return true;
    }
    // By how much a mix misses every target, true content and box figure
    // alike, in ten-thousandths of a percentage point.
    long miss(const std::vector<int>& x) const {
        long out = 0;
        for (std::size_t k = 0; k < kNutrients; ++k) {
            const long eggTimesG = long(eggs) * eggGrams[k];
            long w = 100 * eggTimesG, box = roundHalfEven(eggTimesG, 100);
            for (std::size_t i = 0; i < x.size(); ++i) {
                const long t = long(value[i][k]) * x[i];
                box += roundHalfEven(t, 10000);
                w += t;
            }
            if (minT[k] >= 0)
                out += std::max(0L, long(minT[k]) * 1000 - w) +
                       std::max(0L, long(minT[k]) * 1000 - box * 10000);
            if (maxT[k] >= 0)
                out += std::max(0L, w - long(maxT[k]) * 1000) +
                       std::max(0L, box * 10000 - long(maxT[k]) * 1000);
        }
        return out;
    }
    // The least miss of any mix within the bounds, and the least cost at it.
    std::pair<long, long> nearest(std::vector<int>& x, std::size_t i, long rest, long cost) const {
        if (i + 1 == x.size()) {
            if (rest < low[i] || rest > high[i]) return {-1, -1};
            x[i] = static_cast<int>(rest);
            return {miss(x), cost + rest * price[i]};
        }
        std::pair<long, long> found{-1, -1};
        for (int v = low[i]; v <= high[i] && v <= rest; ++v) {
            x[i] = v;
            const auto c = nearest(x, i + 1, rest - v, cost + long(v) * price[i]);
            if (c.first >= 0 && (found.first < 0 || c < found)) found = c;
        }
        return found;
    }
    long best(std::vector<int>& x, std::size_t i, long rest, long cost) const {
        if (i + 1 == x.size()) {
            if (rest < low[i] || rest > high[i]) return -1;
            x[i] = static_cast<int>(rest);
            return keeps(x) ? cost + rest * price[i] : -1;
        }
        long found = -1;
        for (int v = low[i]; v <= high[i] && v <= rest; ++v) {
            x[i] = v;
            const long c = best(x, i + 1, rest - v, cost + long(v) * price[i]);
            if (c >= 0 && (found < 0 || c < found)) found = c;
        }
        return found;
    }
};

std::string tenthText(int t) { return std::to_string(t / 10) + "," + std::to_string(t % 10); }
std::string thousandthText(long t) {
    return std::to_string(t / 1000) + "," + std::to_string(1000 + t % 1000).substr(1);
}

struct PropertySet {
    unsigned seed;
    int trials;
    int valueRange, targetRange;  // tenths of a percent; small values let the box decide
    bool closePrices;             // prices 0,1 to 1 cent apart
    bool eggs;
    int maxSpan;         // tenths a max lies above its min at most; 0: targetRange
    bool exact = false;  // half the minimums are maximums too: a content held exactly
};

// All four nutrients, each its own value per candidate, and eggs with three
// different values: a nutrient or egg field taken for another changes answers.
void checkAgainstBruteForce(const PropertySet& set) {
    std::mt19937 rng(set.seed);
    const auto pick = [&](int range) { return int(rng() % unsigned(range)); };
    auto solver = makeCoinSolver();
    for (int trial = 0; trial < set.trials; ++trial) {
        const int n = 3 + trial % 3;
        const int span = n == 3 ? 1000 : n == 4 ? 30 : 14;
        Brute b;
        FormulationInput in;
        const long base = 500 + pick(4000);
        for (int i = 0; i < n; ++i) {
            const int lo = i == 0 || n == 3 ? 0 : pick(250);
            const int hi = i == 0 || n == 3 ? 1000 : lo + pick(span);
            b.low.push_back(lo);
            b.high.push_back(hi);
            b.price.push_back(set.closePrices ? base + 1 + pick(10) : 50 + pick(4000));
            std::array<int, kNutrients> v{};
            for (int& x : v) x = pick(set.valueRange);
            b.value.push_back(v);
            Candidate c;
            c.description = "Z" + std::to_string(i);
            c.price = thousandthText(b.price.back());
            for (std::size_t k = 0; k < kNutrients; ++k) c.nutrients[k] = tenthText(v[k]);
            if (lo > 0) c.minimum = tenthText(lo);
            if (hi < 1000) c.upper = tenthText(hi);
            in.candidates.push_back(c);
        }
        if (set.eggs && trial % 2 == 0) {
            b.eggs = 1 + pick(8);
            for (std::size_t k = 0; k < 3; ++k) b.eggGrams[k] = 1 + pick(70);
            in.eggs = {true, std::to_string(b.eggs), tenthText(b.eggGrams[0]),
                       tenthText(b.eggGrams[1]), tenthText(b.eggGrams[2])};
        }
        for (std::size_t k = 0; k < kNutrients; ++k) {
            if (!set.exact || pick(4) == 0) {
                if (pick(2)) b.minT[k] = pick(set.targetRange);
                if (pick(3) == 0)
                    b.maxT[k] = std::max(b.minT[k], 0) +
                                pick(set.maxSpan > 0 ? set.maxSpan : set.targetRange);
            } else if (pick(2)) {
                // A whole percent (the box shows no more) next to the content of
                // a mix within the bounds, so that it can often be held.
                long share = 1000, content = long(b.eggs) * b.eggGrams[k] * 100;
                for (int i = n - 1; i > 0; --i) {
                    const long t = std::min<long>(b.low[i] + pick(b.high[i] - b.low[i] + 1), share);
                    share -= t;
                    content += long(b.value[i][k]) * t;
                }
                content += long(b.value[0][k]) * share;
                b.minT[k] = b.maxT[k] = static_cast<int>((content + 5000) / 10000) * 10;
            }
            if (b.minT[k] >= 0) in.targets.min[k] = tenthText(b.minT[k]);
            if (b.maxT[k] >= 0) in.targets.max[k] = tenthText(b.maxT[k]);
        }
        std::vector<int> x(static_cast<std::size_t>(n));
        const long brute = b.best(x, 0, 1000, 0);
        Optimizer opt(in, Locale::german(), *solver);
        const MixAnswer a = opt.solve();
        SCOPED_TRACE("trial " + std::to_string(trial));
        if (brute < 0) {
            EXPECT_TRUE(a.outcome == Outcome::TargetsMissed || a.outcome == Outcome::Infeasible);
            continue;
        }
        ASSERT_EQ(a.outcome, Outcome::Optimal);
        EXPECT_TRUE(b.keeps(a.tenths));
        EXPECT_TRUE(opt.missedTargets(a.tenths).empty());
        long cost = 0, sum = 0;
        for (int i = 0; i < n; ++i) {
            cost += long(a.tenths[i]) * b.price[i];
            sum += a.tenths[i];
            EXPECT_GE(a.tenths[i], b.low[i]);
            EXPECT_LE(a.tenths[i], b.high[i]);
        }
        EXPECT_EQ(sum, 1000);
        EXPECT_EQ(cost, brute);
    }
}

TEST(OptimizerProperty, NeverDearerThanBruteForceAndKeepsEveryBound) {
    checkAgainstBruteForce({20240611, 60, 800, 500, false, true, 0});
}

TEST(OptimizerProperty, SmallContentsWhereTheBoxRoundingDecides) {
    checkAgainstBruteForce({777, 60, 120, 60, false, true, 0});
}

// Tiny contents and tight targets: the true content's cheapest mix often misses
// the box, so the search goes on through reduced-cost fixing, which must never
// leave out a candidate the cheapest mix needs.
TEST(OptimizerProperty, ReducedCostFixingKeepsTheCheapestMix) {
    checkAgainstBruteForce({4242, 150, 60, 40, false, true, 0});
}

// Narrow ranges, often too narrow for the box's whole-number figure or for the
// true content the tenths can make: the quick proof that no mix keeps them must
// never turn away a mix that does.
TEST(OptimizerProperty, NarrowTargetsAgreeWithBruteForce) {
    checkAgainstBruteForce({8080, 150, 800, 500, false, true, 12});
    checkAgainstBruteForce({9191, 150, 120, 60, true, true, 4});
}

// A content held exactly is an equation in the shares, which the search
// branches on along its lattice of whole solutions: that must find the same
// cheapest mix, and prove none where none exists.
TEST(OptimizerProperty, ContentsHeldExactlyAgreeWithBruteForce) {
    checkAgainstBruteForce({5150, 250, 800, 400, false, true, 0, true});
}

TEST(OptimizerProperty, SmallContentsHeldExactlyAgreeWithBruteForce) {
    checkAgainstBruteForce({6161, 120, 120, 60, true, true, 0, true});
}

// Prices a tenth of a cent to a cent apart: mixes differ by a few hundred-
// thousandths of a euro, far below the solver's default tolerances.
TEST(OptimizerProperty, CentClosePricesStillGiveTheCheapestMix) {
    checkAgainstBruteForce({31337, 120, 800, 500, true, true, 0});
    checkAgainstBruteForce({2718, 120, 120, 60, true, true, 0});
}

// A box window without a whole figure (min 40,3 and max 40,6 on whole
// percents): every mix misses there, and the nearest mix is the one that
// misses least in all, true contents and box figures alike, and the cheapest
// of those.
TEST(OptimizerProperty, TheNearestMixWhereTheBoxShowsNoFigureBetweenTheTargets) {
    std::mt19937 rng(1357);
    const auto pick = [&](int range) { return int(rng() % unsigned(range)); };
    auto solver = makeCoinSolver();
    int exact = 0, reachable = 0;
    const int trials = 60;
    for (int trial = 0; trial < trials; ++trial) {
        const int n = 3;
        Brute b;
        FormulationInput in;
        for (int i = 0; i < n; ++i) {
            b.low.push_back(0);
            b.high.push_back(1000);
            b.price.push_back(50 + pick(4000));
            std::array<int, kNutrients> v{};
            for (int& x : v) x = pick(800);
            b.value.push_back(v);
            Candidate c;
            c.description = "Z" + std::to_string(i);
            c.price = thousandthText(b.price.back());
            for (std::size_t k = 0; k < kNutrients; ++k) c.nutrients[k] = tenthText(v[k]);
            in.candidates.push_back(c);
        }
        if (trial % 3 == 0) {
            b.eggs = 1 + pick(8);
            for (std::size_t k = 0; k < 3; ++k) b.eggGrams[k] = 1 + pick(70);
            in.eggs = {true, std::to_string(b.eggs), tenthText(b.eggGrams[0]),
                       tenthText(b.eggGrams[1]), tenthText(b.eggGrams[2])};
        }
        // One nutrient between two whole percents, from 0,1 to 0,9 above the lower.
        const auto k = static_cast<std::size_t>(pick(kNutrients));
        const int low = 10 * (5 + pick(30)) + 1 + pick(9);
        b.minT[k] = low;
        b.maxT[k] = low + pick(10 - low % 10);
        in.targets.min[k] = tenthText(b.minT[k]);
        in.targets.max[k] = tenthText(b.maxT[k]);
        std::vector<int> x(static_cast<std::size_t>(n));
        const auto [leastMiss, leastCost] = b.nearest(x, 0, 1000, 0);
        ASSERT_GT(leastMiss, 0);
        Optimizer opt(in, Locale::german(), *solver);
        const MixAnswer a = opt.solve();
        SCOPED_TRACE("trial " + std::to_string(trial));
        if (a.outcome == Outcome::Infeasible) continue;  // beyond what the candidates reach
        ++reachable;
        ASSERT_EQ(a.outcome, Outcome::TargetsMissed);
        ASSERT_FALSE(a.tenths.empty());
        // The box misses at least the way to the nearer whole figure; where a
        // mix misses no more, it is the nearest, and no guess.
        const long below = long(b.minT[k] % 10) * 1000;
        const long above = b.maxT[k] % 10 == 0 ? below : long(10 - b.maxT[k] % 10) * 1000;
        if (leastMiss > std::min(below, above)) continue;
        ++exact;
        EXPECT_EQ(a.verdict, Verdict::NearestShown);
        long cost = 0;
        for (int i = 0; i < n; ++i) cost += long(a.tenths[i]) * b.price[i];
        EXPECT_EQ(b.miss(a.tenths), leastMiss);
        EXPECT_EQ(cost, leastCost);
    }
    EXPECT_GE(reachable, trials / 2);
    EXPECT_GE(exact, reachable / 2);
}

// 31,0 / 1,3 / 67,7 costs 2,65353 €; 30,9 / 1,6 / 67,5 keeps the targets too
// at 2,65354 € and was once called the cheapest.
TEST(OptimizerExact, CentClosePricesFromTheField) {
    auto solver = makeCoinSolver();
    FormulationInput in;
    for (const char* price : {"3,49", "2,68", "2,27"}) {
        Candidate c;
        c.description = std::string("Mehl ") + price;
        c.price = price;
        in.candidates.push_back(c);
    }
    in.candidates[0].nutrients = {"30", "16,1", "23,7", "20"};
    in.candidates[1].nutrients = {"20", "27,9", "8,6", "40"};
    in.candidates[2].nutrients = {"10", "2,1", "0,8", "30"};
    in.targets.min[NutFat] = "5,5";
    in.targets.max[NutFat] = "7";
    in.targets.min[NutCarbs] = "8";
    in.targets.max[NutCarbs] = "8,5";
    Optimizer opt(in, Locale::german(), *solver);
    const MixAnswer a = opt.solve();
    ASSERT_EQ(a.outcome, Outcome::Optimal);
    long cost = 0;
    for (std::size_t i = 0; i < 3; ++i) cost += long(a.tenths[i]) * std::array{349, 268, 227}[i];
    EXPECT_EQ(cost, 265353) << a.tenths[0] << " " << a.tenths[1] << " " << a.tenths[2];
}

}  // namespace
}  // namespace tz
