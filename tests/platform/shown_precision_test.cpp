#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/errors.h"
#include "platform/numbers.h"

namespace tz {
namespace {

using ::testing::StrEq;
using ::testing::ThrowsMessage;

TEST(ShownPrecision, ComputedValuesRoundAtFifteenDigits) {
    struct Case {
        double value;
        std::int64_t rounded;
    };
    // Each product is a decimal tie that lies just below or above it in binary.
    const Case cases[] = {
        {1.5 * 1000 * 33.3 / 100, 500},  // 499,49999999999994
        {0.25 * 1000 * 32.2 / 100, 80},  // 80,500000000000014
        {0.06 / 0.8 * 100, 8},           // 7,4999999999999991
        {2.5, 2},
        {3.5, 4},
        {-2.5, -2},
        {2.4999, 2},
        {0.1 + 0.2 + 0.2, 0},  // 0,5000000000000001
    };
    for (const Case& c : cases) EXPECT_EQ(roundComputed(c.value), c.rounded) << c.value;
    EXPECT_EQ(toShownPrecision(0.1 + 0.2), 0.3);
    EXPECT_EQ(toShownPrecision(DBL_MAX), DBL_MAX);
    EXPECT_EQ(toShownPrecision(0), 0);
}

// Rounding skips the 15-digit step where it cannot matter; the result must be
// the same as with the step, above all next to ties and at the skip's margin.
TEST(ShownPrecision, RoundingWithoutTheDecimalStepWhereItCannotMatterGivesTheSameResults) {
    const auto reference = [](double v) { return roundHalfEven(toShownPrecision(v)); };
    int checked = 0;
    const auto check = [&](double v) {
        ASSERT_EQ(roundComputed(v), reference(v)) << std::hexfloat << v;
        ASSERT_EQ(roundComputed(-v), reference(-v)) << std::hexfloat << -v;
        ++checked;
    };
    std::vector<double> ties;
    for (double k = 0; k < 2000; ++k) ties.push_back(k + 0.5);
    for (double scale = 1e4; scale < 1e16; scale *= 10)
        for (double k : {0.0, 1.0, 7.0, 12345.0}) ties.push_back(scale + k + 0.5);
    ties.push_back(4503599627370495.5);  // the last tie a double holds
    for (double tie : ties) {
        double below = tie, above = tie;
        for (int step = 0; step < 40; ++step) {
            check(below);
            check(above);
            below = std::nextafter(below, 0.0);
            above = std::nextafter(above, HUGE_VAL);
        }
        // Around the distance where the step is skipped.
        for (double m : {0.25, 0.5, 0.9, 0.99, 1.0, 1.01, 1.1, 2.0, 4.0, 100.0}) {
            check(tie + tie * 1e-14 * m);
            check(tie - tie * 1e-14 * m);
            check(tie + tie * 5e-15 * m);
            check(tie - tie * 5e-15 * m);
        }
    }
    // Products as the mix computes them: a share times a nutrient, in percent.
    for (int share = 0; share <= 10000; share += 7)
        for (int nutrient = 0; nutrient <= 9000; nutrient += 113)
            check(nutrient / 100.0 * (share / 100.0) / 100);
    EXPECT_GT(checked, 100000);
}

TEST(ShownPrecision, InfinityIsAnOverflowAndNanAnInvalidOperation) {
    struct Case {
        double value;
        const char* message;
    };
    const Case cases[] = {
        {std::numeric_limits<double>::infinity(), "Gleitkommaüberlauf"},
        {-std::numeric_limits<double>::infinity(), "Gleitkommaüberlauf"},
        {std::nan(""), "Ungültige Gleitkommaoperation"},
        {1e19, "Ungültige Gleitkommaoperation"},  // no whole number of 64 bits
    };
    for (const Case& c : cases) {
        EXPECT_THAT([&] { roundComputed(c.value); }, ThrowsMessage<MathError>(StrEq(c.message)))
            << c.value;
    }
}

}  // namespace
}  // namespace tz
