#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

#include "platform/errors.h"
#include "platform/numbers.h"

namespace tz {
namespace {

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
        try {
            roundComputed(c.value);
            ADD_FAILURE() << "no error for " << c.value;
        } catch (const MathError& e) {
            EXPECT_STREQ(e.what(), c.message) << c.value;
        }
    }
}

}  // namespace
}  // namespace tz
