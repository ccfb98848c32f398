#include "formulation/optimizer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>

#include "platform/errors.h"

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
    EXPECT_THAT(a.sentence, HasSubstr("passen nicht zusammen"));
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

// ---- property test against brute force over one-decimal mixes ----------------

struct Brute {
    std::vector<int> low, high, price;              // tenths, cents
    std::vector<std::array<int, 2>> value;          // nutrient in tenths of a percent
    std::array<int, 2> minT{-1, -1}, maxT{-1, -1};  // tenths, -1 = none

    // Independent of the optimiser: integers only.
    bool keeps(const std::vector<int>& x) const {
        for (int k = 0; k < 2; ++k) {
            long w = 0, box = 0;
            for (std::size_t i = 0; i < x.size(); ++i) {
                const long t = long(value[i][k]) * x[i];  // contribution × 10000
                long q = t / 10000, r = t % 10000;
                if (r > 5000 || (r == 5000 && q % 2 == 1)) ++q;
                box += q;
                w += t;
            }
            if (minT[k] >= 0 && (w < long(minT[k]) * 1000 || box * 10 < minT[k])) return false;
            if (maxT[k] >= 0 && (w > long(maxT[k]) * 1000 || box * 10 > maxT[k])) return false;
        }
        return true;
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

// valueRange and targetRange in tenths of a percent; small values make the
// box's per-row rounding decide more often.
void checkAgainstBruteForce(unsigned seed, int trials, int valueRange, int targetRange) {
    std::mt19937 rng(seed);
    auto solver = makeCoinSolver();
    for (int trial = 0; trial < trials; ++trial) {
        const int n = 3 + trial % 3;
        const int span = n == 3 ? 1000 : n == 4 ? 30 : 14;
        Brute b;
        FormulationInput in;
        for (int i = 0; i < n; ++i) {
            const int lo = i == 0 || n == 3 ? 0 : int(rng() % 250);
            const int hi = i == 0 || n == 3 ? 1000 : lo + int(rng() % span);
            b.low.push_back(lo);
            b.high.push_back(hi);
            b.price.push_back(50 + int(rng() % 400));
            b.value.push_back(
                {int(rng() % unsigned(valueRange)), int(rng() % unsigned(valueRange))});
            Candidate c;
            c.description = "Z" + std::to_string(i);
            c.price = tenthText(b.price.back() / 10) + std::to_string(b.price.back() % 10);
            c.nutrients = {tenthText(b.value.back()[0]), tenthText(b.value.back()[1]), "0", "0"};
            if (lo > 0) c.minimum = tenthText(lo);
            if (hi < 1000) c.upper = tenthText(hi);
            in.candidates.push_back(c);
        }
        for (int k = 0; k < 2; ++k) {
            if (rng() % 2) b.minT[k] = int(rng() % unsigned(targetRange));
            if (rng() % 3 == 0)
                b.maxT[k] = std::max(b.minT[k], 0) + int(rng() % unsigned(targetRange));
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
        EXPECT_LE(cost, brute);
    }
}

TEST(OptimizerProperty, NeverDearerThanBruteForceAndKeepsEveryBound) {
    checkAgainstBruteForce(20240611, 60, 800, 500);
}

TEST(OptimizerProperty, SmallContentsWhereTheBoxRoundingDecides) {
    checkAgainstBruteForce(777, 60, 120, 60);
}

// Tiny contents and tight targets: the true content's cheapest mix often misses
// the box, so the search goes on through reduced-cost fixing, which must never
// leave out a candidate the cheapest mix needs.
TEST(OptimizerProperty, ReducedCostFixingKeepsTheCheapestMix) {
    checkAgainstBruteForce(4242, 150, 60, 40);
}

}  // namespace
}  // namespace tz
