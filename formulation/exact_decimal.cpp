#include "formulation/exact_decimal.h"

#include <cmath>

#include "platform/errors.h"
#include "platform/numbers.h"

namespace tz {

namespace {
constexpr const char* kNotExact =
    "'%s' kann nicht optimiert werden: höchstens sechs Nachkommastellen und Beträge bis 1000000";

}  // namespace

ExactDecimal parseExact(std::string_view text, const Locale& locale) {
    const double value = parseFloat(text, locale);
    if (!(std::fabs(value) <= 1e6)) throw AppError(formatMessage(kNotExact, std::string(text)));
    // The general format is the value the program shows and computes with.
    std::string shown = formatGeneral(value, locale);
    ExactDecimal out;
    bool negative = false;
    std::size_t i = 0;
    if (i < shown.size() && shown[i] == '-') {
        negative = true;
        ++i;
    }
    std::int64_t whole = 0, frac = 0;
    for (; i < shown.size() && shown[i] >= '0' && shown[i] <= '9'; ++i)
        whole = whole * 10 + (shown[i] - '0');
    if (i < shown.size() && shown[i] == locale.decimalSeparator) {
        for (++i; i < shown.size() && shown[i] >= '0' && shown[i] <= '9'; ++i) {
            if (out.decimals == 6) throw AppError(formatMessage(kNotExact, std::string(text)));
            frac = frac * 10 + (shown[i] - '0');
            ++out.decimals;
        }
    }
    // Anything left is an exponent: a value too small to take part exactly.
    if (i != shown.size()) throw AppError(formatMessage(kNotExact, std::string(text)));
    for (int d = out.decimals; d < 6; ++d) frac *= 10;
    out.micros = whole * kMillion + frac;
    if (negative) out.micros = -out.micros;
    return out;
}

Int128 floorDiv(Int128 a, Int128 b) {
    Int128 q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

Int128 ceilDiv(Int128 a, Int128 b) { return -floorDiv(-a, b); }

std::string formatOneDecimal(double value, const Locale& locale, int direction) {
    const double scaled = value * 10;
    // A value a hair off a tenth (from the simplex) is that tenth.
    const double nearest = std::round(scaled);
    double tenths = std::fabs(scaled - nearest) < 1e-6 ? nearest
                    : direction < 0                    ? std::floor(scaled)
                    : direction > 0                    ? std::ceil(scaled)
                                                       : nearest;
    const auto t = static_cast<std::int64_t>(tenths);
    const std::int64_t a = t < 0 ? -t : t;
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
