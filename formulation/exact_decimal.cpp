/*
 * Turns decimal text into whole millionths, and scaled integers back into decimal text. parseExact
 * reads the text as a double, formats that double again and works through the result digit by
 * digit, so later arithmetic can stay in integers. floorDiv and ceilDiv divide such integers with
 * a fixed rounding direction, and formatExact writes them out without passing through a double.
 * formatOneDecimal and formatRounded take doubles instead and round them for display.
 */
#include "formulation/exact_decimal.h"

#include <algorithm>
#include <cmath>

#include "platform/errors.h"
#include "platform/numbers.h"
#include "platform/text.h"

namespace tz {

namespace {
constexpr const char* kNotExact = txMark(
    "'%s' kann nicht optimiert werden: höchstens sechs Nachkommastellen und Beträge bis 1000000");

}  // namespace

ExactDecimal parseExact(std::string_view text, const Locale& locale) {
    const double value = parseFloat(text, locale);
    // Written as a negated <= so that NaN, for which <= is false, is refused along with amounts
    // beyond a million.
    if (!(std::fabs(value) <= 1e6)) throw AppError(formatMessage(tx(kNotExact), std::string(text)));
    // The general format is the value the program shows and computes with; small
    // values come in exponent form ("5E-6"), which counts its decimals just as well.
    const std::string shown = formatGeneral(value, locale);
    bool negative = false;
    std::size_t i = 0;
    if (i < shown.size() && shown[i] == '-') {
        negative = true;
        ++i;
    }
    std::int64_t mantissa = 0;
    int fraction = 0, exponent = 0;
    for (; i < shown.size() && shown[i] >= '0' && shown[i] <= '9'; ++i)
        mantissa = mantissa * 10 + (shown[i] - '0');
    if (i < shown.size() && shown[i] == locale.decimalSeparator)
        for (++i; i < shown.size() && shown[i] >= '0' && shown[i] <= '9'; ++i, ++fraction)
            mantissa = mantissa * 10 + (shown[i] - '0');
    if (i < shown.size() && shown[i] == 'E') {
        const auto e = tryParseFloat(shown.substr(i + 1), locale);
        if (!e) throw AppError(formatMessage(tx(kNotExact), std::string(text)));
        exponent = static_cast<int>(*e);
        // The exponent took the whole rest of the text, so the check for leftover characters below
        // must pass.
        i = shown.size();
    }
    if (i != shown.size()) throw AppError(formatMessage(tx(kNotExact), std::string(text)));
    ExactDecimal out;
    // A negative exponent adds decimals: "5E-6" has fraction 0 and exponent -6, which makes 6.
    out.decimals = std::max(0, fraction - exponent);
    if (out.decimals > 6) throw AppError(formatMessage(tx(kNotExact), std::string(text)));
    // value = mantissa × 10^(exponent − fraction); at most 15 digits, |value| ≤ 10^6.
    Int128 micros = mantissa;
    // "39,988" arrives as mantissa 39988 with 3 decimals, so three more factors of ten give
    // 39988000.
    for (int d = fraction - exponent; d < 6; ++d) micros *= 10;
    out.micros = static_cast<std::int64_t>(negative ? -micros : micros);
    return out;
}

Int128 floorDiv(Int128 a, Int128 b) {
    Int128 q = a / b;
    // Integer division truncates towards zero, so an inexact negative quotient comes out one too
    // high: -7 / 2 gives -3, and the floor is -4.
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

Int128 ceilDiv(Int128 a, Int128 b) { return -floorDiv(-a, b); }

std::string formatExact(Int128 value, int scale, const Locale& locale) {
    const bool negative = value < 0;
    if (negative) value = -value;
    Int128 unit = 1;
    for (int i = 0; i < scale; ++i) unit *= 10;
    const Int128 whole = value / unit;
    Int128 frac = value % unit;
    std::string digits;
    // The test for empty digits runs the loop once even for 0, which then reads "0".
    for (Int128 w = whole; w > 0 || digits.empty(); w /= 10)
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(w % 10)));
    std::string fraction;
    for (int i = 0; i < scale; ++i) {
        // One digit per step keeps the zeros right after the separator: 5 at scale 7 gives
        // "0000005".
        unit /= 10;
        fraction += static_cast<char>('0' + static_cast<int>(frac / unit));
        frac %= unit;
    }
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    return (negative ? "-" : "") + digits +
           (fraction.empty() ? "" : locale.decimalSeparator + fraction);
}

std::string formatOneDecimal(double value, const Locale& locale, int direction) {
    const double scaled = value * 10;
    // A value a hair off a tenth (from the simplex) is that tenth.
    const double nearest = std::round(scaled);
    // With 12.34 the scaled value is 123.4: direction -1 gives 12,3, direction 1 gives 12,4, and 0
    // takes the nearest tenth.
    double tenths = std::fabs(scaled - nearest) < 1e-6 ? nearest
                    : direction < 0                    ? std::floor(scaled)
                    : direction > 0                    ? std::ceil(scaled)
                                                       : nearest;
    const auto t = static_cast<std::int64_t>(tenths);
    const std::int64_t a = t < 0 ? -t : t;
    // The sign is written separately because -0.5 has a whole part of 0, which would lose it.
    std::string out = (t < 0 ? "-" : "") + std::to_string(a / 10);
    out += locale.decimalSeparator;
    out += static_cast<char>('0' + a % 10);
    return out;
}

std::string formatRounded(double value, int decimals, const Locale& locale) {
    const double scale = std::pow(10.0, decimals);
    return formatGeneral(static_cast<double>(roundHalfEven(value * scale)) / scale, locale);
}

}  // namespace tz
