/*
 * Pins down how numbers, booleans and short texts are turned into text and back, mainly under a
 * German locale with a decimal comma. The tests mostly walk a table of cases and stream the input
 * into the check, so a failure names its row. Refused numbers go through both the throwing and the
 * optional-returning parser, and the German error message is compared word for word. One test
 * feeds the formatter's output to the parser, to show that both agree on the notation.
 */
#include "platform/numbers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/errors.h"
#include "tests/support/locale_de.h"

namespace tz {
namespace {

using ::testing::StrEq;
using ::testing::ThrowsMessage;

using test::kGerman;
// Differs from kGerman in the decimal mark, so a few checks can prove that the mark comes from the
// locale argument.
const Locale kEnglish{'.', "MM/dd/yyyy"};

TEST(ParseFloat, AcceptsTheLocaleFormat) {
    struct Case {
        const char* text;
        double expected;
    };
    // Blanks around the number are skipped, and the digits may be missing on one side of the
    // comma: "12,E2" is 12 times 100, so 1200.
    const Case cases[] = {
        {"2,5", 2.5}, {"-3,25", -3.25}, {"+7", 7},       {"  62,5\t", 62.5}, {"12,", 12},
        {",5", 0.5},  {"-,5", -0.5},    {"1,5E3", 1500}, {"1,5e-2", 0.015},  {"2E+2", 200},
        {"0", 0},     {"100", 100},     {"12,E2", 1200},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(parseFloat(c.text, kGerman), c.expected) << c.text;
    }
    EXPECT_DOUBLE_EQ(parseFloat("1.5", kEnglish), 1.5);
}

// The whole text must be a number. Thousands separators ("1.000,5"), units, hex, "inf" and "nan"
// are refused, and so is "1e400", which no double can hold.
TEST(ParseFloat, RejectsAnythingElseWithTheOriginalText) {
    const char* bad[] = {"",    "   ", "1.5",  "1,5,5",  "1 000", "abc",
                         "inf", "nan", "--1",  "+-1",    "1e",    "e5",
                         ",",   "-",   "0x10", "1,5 kg", "1e400", "1.000,5"};
    for (const char* text : bad) {
        EXPECT_FALSE(tryParseFloat(text, kGerman).has_value()) << text;
        // The message quotes the input untrimmed, so "   " appears with its three blanks.
        EXPECT_THAT([&] { parseFloat(text, kGerman); },
                    ThrowsMessage<ConversionError>(
                        StrEq("'" + std::string(text) + "' ist kein gültiger Gleitkommawert")))
            << text;
    }
    EXPECT_FALSE(tryParseFloat("1,5", kEnglish).has_value());
}

TEST(RoundHalfEven, TiesGoToTheEvenNeighbour) {
    struct Case {
        double value;
        std::int64_t expected;
    };
    // Only exact halves go to the even side; 2.4999 and 2.5001 round to the nearest. 1e12 + 0.5 is
    // exact in a double, so it is a real tie, and its result needs more than 32 bits.
    const Case cases[] = {
        {2.5, 2},   {3.5, 4},    {0.5, 0},    {1.5, 2},  {-2.5, -2},
        {-3.5, -4}, {2.4999, 2}, {2.5001, 3}, {-0.4, 0}, {1e12 + 0.5, 1000000000000}};
    for (const auto& c : cases) EXPECT_EQ(roundHalfEven(c.value), c.expected) << c.value;
}

TEST(FormatGeneral, FifteenDigitsNoTrailingZeros) {
    struct Case {
        double value;
        const char* expected;
    };
    // Fifteen significant digits hide binary noise: 0.1 + 0.2 is stored as 0.30000000000000004 and
    // prints as "0,3". The exponent form takes over at 1E15, where sixteen digits would be needed,
    // and below 0,00001. Negative zero loses its sign.
    const Case cases[] = {
        {62.5, "62,5"},
        {100, "100"},
        {0.1 + 0.2, "0,3"},
        {3.45 + 2.9, "6,35"},
        {0, "0"},
        {-0.0, "0"},
        {-12.125, "-12,125"},
        {1.0 / 3.0, "0,333333333333333"},
        {2.0 / 3.0, "0,666666666666667"},
        {0.0001, "0,0001"},
        {0.00001, "0,00001"},
        {0.000001, "1E-6"},
        {-0.0000015, "-1,5E-6"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E15"},
        {1.5e20, "1,5E20"},
        {1234567.891, "1234567,891"},
    };
    for (const auto& c : cases) EXPECT_EQ(formatGeneral(c.value, kGerman), c.expected) << c.value;
    EXPECT_EQ(formatGeneral(62.5, kEnglish), "62.5");
}

TEST(FormatFixed2, HalvesAwayFromZeroOnTheDecimalDigits) {
    struct Case {
        double value;
        const char* expected;
    };
    // 1.005 is stored slightly below its decimal value, so rounding the binary number would give
    // 1,00; the expected 1,01 needs rounding on the decimal digits. 0.125 becomes 0,13, where
    // half-even would give 0,12. A result of zero carries no minus sign, and 1e20 is written out
    // without an exponent.
    const Case cases[] = {
        {0.125, "0,13"},     {0.5661, "0,57"},          {3.1, "3,10"},
        {0.25, "0,25"},      {-0.125, "-0,13"},         {0, "0,00"},
        {1.005, "1,01"},     {2.675, "2,68"},           {0.004, "0,00"},
        {0.005, "0,01"},     {-0.001, "0,00"},          {9.995, "10,00"},
        {99.999, "100,00"},  {1234567.5, "1234567,50"}, {1e20, "100000000000000000000,00"},
        {0.1 + 0.2, "0,30"},
    };
    for (const auto& c : cases) EXPECT_EQ(formatFixed2(c.value, kGerman), c.expected) << c.value;
    EXPECT_EQ(formatFixed2(0.5661, kEnglish), "0.57");
}

TEST(FormatAndParse, GeneralFormatReadsBack) {
    for (double v : {62.5, 0.1 + 0.2, -1234.5678, 1.5e20, 0.000001, 2.89}) {
        const double back = parseFloat(formatGeneral(v, kGerman), kGerman);
        // The text keeps fifteen digits, so exact equality would be too strict: 0.1 + 0.2 comes
        // back as 0.3, about 6e-17 away, while 3e-15 is allowed.
        EXPECT_NEAR(back, v, std::abs(v) * 1e-14) << v;
    }
}

TEST(ParseInt, WholeNumbersInThe32BitRange) {
    struct Case {
        const char* text;
        std::int32_t expected;
    };
    // The smallest value is spelt -2147483647 - 1 because the literal 2147483648 does not fit a
    // 32-bit int.
    const Case cases[] = {{"3", 3},
                          {" 42 ", 42},
                          {"-17", -17},
                          {"+5", 5},
                          {"2147483647", 2147483647},
                          {"-2147483648", -2147483647 - 1},
                          {"007", 7}};
    for (const auto& c : cases) EXPECT_EQ(parseInt(c.text), c.expected) << c.text;

    // Both range limits are overstepped by one here. No locale is passed, and neither comma nor
    // point is accepted, not even in "1.0".
    const char* bad[] = {"",    " ",   "2147483648", "-2147483649", "1,5", "1.0",
                         "abc", "--1", "+-1",        "1 2",         "0x1"};
    for (const char* text : bad) {
        EXPECT_FALSE(tryParseInt(text).has_value()) << text;
        // This message puts two single quotes on either side of the text, where the one for floats
        // has one.
        EXPECT_THAT([&] { parseInt(text); },
                    ThrowsMessage<ConversionError>(
                        StrEq("''" + std::string(text) + "'' ist kein gültiger Integer-Wert")))
            << text;
    }
}

TEST(BoolText, WritesMinusOneAndZeroReadsNumbersAndWords) {
    EXPECT_EQ(boolToText(true), "-1");
    EXPECT_EQ(boolToText(false), "0");
    struct Case {
        const char* text;
        bool expected;
    };
    // Numbers count as true unless they are zero, and they follow the locale: "0,5" is true, while
    // "0.5" is refused below.
    const Case cases[] = {{"TRUE", true},   {"true", true}, {"True", true}, {"false", false},
                          {"FALSE", false}, {"-1", true},   {"1", true},    {"0", false},
                          {"2", true},      {"0,5", true},  {"0,0", false}};
    for (const auto& c : cases) EXPECT_EQ(parseBool(c.text, kGerman), c.expected) << c.text;

    // Blanks are not trimmed before a word, so " true" fails, and the German "wahr" is not among
    // the accepted words.
    for (const char* text : {"yes", "", "0.5", " true", "wahr"}) {
        EXPECT_THAT([&] { parseBool(text, kGerman); },
                    ThrowsMessage<ConversionError>(
                        StrEq("'" + std::string(text) + "' ist kein gültiger boolescher Wert")))
            << text;
    }
}

TEST(TrimBlanks, DropsSpacesAndTabsAtBothEndsOnly) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // Line breaks and the UTF-8 no-break space (bytes C2 A0) are not blanks here and stay, as do
    // blanks between characters.
    const Case cases[] = {{"", ""},
                          {" \t \t", ""},
                          {"1,4", "1,4"},
                          {" \t2,89", "2,89"},
                          {"2,89\t ", "2,89"},
                          {"\t a b \t", "a b"},
                          {"\n1\r", "\n1\r"},
                          {"\xC2\xA0x", "\xC2\xA0x"}};
    for (const Case& c : cases) EXPECT_EQ(trimBlanks(c.text), c.expected) << c.text;
}

TEST(IgnoringCase, FoldsAsciiLettersOnly) {
    struct Case {
        const char* a;
        const char* b;
        bool same;
        bool startsWith;
    };
    // "[" and "{", "@" and "`", and the last bytes of Ä and ä differ by 0x20, just as "A" and "a"
    // do. Folding that bit without first checking for a letter would make these pairs equal.
    const Case cases[] = {
        {"", "", true, true},
        {"Options", "oPTIONS", true, true},
        {"ziele_Herbst", "ZIELE_", false, true},
        {"ziele_", "ziele_Herbst", false, false},
        {".TDX", ".tdx", true, true},
        {".tdy", ".tdx", false, false},
        {"[", "{", false, false},
        {"@", "`", false, false},
        {"\xC3\x84", "\xC3\xA4", false, false},  // Ä and ä stay apart
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        EXPECT_EQ(sameIgnoringCase(c.a, c.b), c.same);
        // Equality must hold in both directions. The prefix test is checked one way only, as a
        // starts with b does not imply the reverse.
        EXPECT_EQ(sameIgnoringCase(c.b, c.a), c.same);
        EXPECT_EQ(startsWithIgnoringCase(c.a, c.b), c.startsWith);
    }
}

TEST(FormatMessage, ReplacesTheFirstPlaceholderOnly) {
    EXPECT_EQ(formatMessage("In %s kann nicht geschrieben werden", "/a/b.ini"),
              "In /a/b.ini kann nicht geschrieben werden");
    // The second placeholder stays as text; without a placeholder the argument is dropped and the
    // message is unchanged.
    EXPECT_EQ(formatMessage("%s und %s", "x"), "x und %s");
    EXPECT_EQ(formatMessage("ohne", "x"), "ohne");
}

}  // namespace
}  // namespace tz
