// Every text the general format writes reads back, to the whole range of doubles.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "platform/errors.h"
#include "platform/numbers.h"
#include "tests/support/locale_de.h"

namespace tz {
namespace {

using ::testing::StrEq;
using ::testing::ThrowsMessage;

using test::kGerman;

// Writes the value as text, reads it back and compares. The ASSERT macros leave only this
// function, not the test that called it, so a caller that loops has to ask for failures itself.
void expectReadsBack(double value) {
    std::string text;
    ASSERT_NO_THROW(text = formatGeneral(value, kGerman)) << value;
    const std::optional<double> back = tryParseFloat(text, kGerman);
    ASSERT_TRUE(back.has_value()) << "'" << text << "' for " << value;
    // The text has at most 15 significant digits, hence the relative tolerance of 1e-14. Near zero
    // that product underflows to 0, so one smallest denormal step is the least that is allowed.
    EXPECT_LE(std::abs(*back - value),
              std::max(std::abs(value) * 1e-14, std::numeric_limits<double>::denorm_min()))
        << text;
    // Writing the value that was read must give the same text, or a number would drift each time
    // it is saved and loaded.
    EXPECT_EQ(formatGeneral(*back, kGerman), text) << "not a fixed point: " << value;
    ASSERT_TRUE(tryParseFloat(formatFixed2(value, kGerman), kGerman).has_value()) << value;
}

TEST(GeneralFormatRoundTrip, EdgesOfTheDoubleRange) {
    // Rounded to 15 digits, DBL_MAX would become 1,79769313486232E308, which is beyond the range
    // and could not be read back. The expected text therefore ends in 231. Elsewhere rounding
    // carries as usual: 999999999999999.5 becomes 1E15.
    struct Case {
        double value;
        const char* text;  // nullptr: only the round trip is checked
    } cases[] = {
        {DBL_MAX, "1,79769313486231E308"},
        {-DBL_MAX, "-1,79769313486231E308"},
        {std::nextafter(DBL_MAX, 0.0), "1,79769313486231E308"},
        {1.7976931348623149e308, "1,79769313486231E308"},
        {1.79769313486231e308, "1,79769313486231E308"},
        {1.7976931348623e308, "1,7976931348623E308"},
        {9.999999999999999e307, "1E308"},
        {1e308, "1E308"},
        {DBL_MIN, nullptr},
        {std::numeric_limits<double>::denorm_min(), "4,94065645841247E-324"},
        {-std::numeric_limits<double>::denorm_min(), nullptr},
        {3 * std::numeric_limits<double>::denorm_min(), nullptr},
        {1e-310, nullptr},
        {0.1 + 0.2, "0,3"},
        {999999999999999.5, "1E15"},
        {0.000009999999999999999, "0,00001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        if (c.text != nullptr) {
            EXPECT_EQ(formatGeneral(c.value, kGerman), c.text);
        }
        expectReadsBack(c.value);
    }
    // With its full 17 digits the largest double is read exactly and does not overflow.
    EXPECT_EQ(parseFloat("1,7976931348623157E308", kGerman), DBL_MAX);
}

TEST(GeneralFormatRoundTrip, RandomBitPatterns) {
    // The fixed seed gives the same numbers in each run, so a failure can be repeated.
    std::mt19937_64 random(20261216);
    for (int i = 0; i < 200000; ++i) {
        const std::uint64_t bits = random();
        double value;
        // Random bits reach all exponents evenly, down to the denormals, which a uniform range of
        // values would hardly touch. The copy reinterprets them without breaking the aliasing
        // rules.
        std::memcpy(&value, &bits, sizeof value);
        // Infinity and NaN have no text and are covered by the test below.
        if (!std::isfinite(value)) continue;
        expectReadsBack(value);
        // Stops at the first bad value instead of reporting thousands of them.
        if (HasFatalFailure() || HasNonfatalFailure()) break;
    }
}

TEST(GeneralFormatRoundTrip, NoTextForInfinityOrNan) {
    struct Case {
        double value;
        const char* message;
    } cases[] = {
        {std::numeric_limits<double>::infinity(), "Gleitkommaüberlauf"},
        {-std::numeric_limits<double>::infinity(), "Gleitkommaüberlauf"},
        {1e300 * 1e300, "Gleitkommaüberlauf"},
        {std::numeric_limits<double>::quiet_NaN(), "Ungültige Gleitkommaoperation"},
    };
    for (const Case& c : cases) {
        // Both formatters share one signature, so the same table of values runs through each of
        // them.
        for (const auto& format : {formatGeneral, formatFixed2}) {
            EXPECT_THAT([&] { format(c.value, kGerman); },
                        ThrowsMessage<MathError>(StrEq(c.message)))
                << c.value;
        }
    }
}

}  // namespace
}  // namespace tz
