#include "platform/numbers.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "platform/errors.h"
#include "platform/text.h"

namespace tz {

std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

namespace {
char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
}  // namespace

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (asciiLower(text[i]) != asciiLower(prefix[i])) return false;
    return true;
}

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && startsWithIgnoringCase(a, b);
}

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A finite number as its 15 significant decimal digits and the decimal exponent
// of the first one: value = sign * d.dddddddddddddd * 10^exponent.
struct Decimal15 {
    bool negative = false;
    std::string digits;  // exactly 15 digits, first nonzero unless the value is zero
    int exponent = 0;
};

Decimal15 toDecimal15(double value) {
    std::array<char, 64> buf{};
    auto res = std::to_chars(buf.data(), buf.data() + buf.size(), value,
                             std::chars_format::scientific, 14);
    // Rounded to 15 digits, a value near the largest double can land beyond it
    // (1,79769313486232E308), a text that no longer reads back. Cut there instead.
    if (std::abs(value) > 1e308) {
        double back = 0;
        if (std::from_chars(buf.data(), res.ptr, back).ec == std::errc::result_out_of_range) {
            res = std::to_chars(buf.data(), buf.data() + buf.size(), value,
                                std::chars_format::scientific, 16);
            char* e = std::find(buf.data(), res.ptr, 'e');
            res.ptr = std::copy(e, res.ptr, e - 2);  // drop the 16th and 17th digit
        }
    }
    Decimal15 d;
    const char* p = buf.data();
    if (*p == '-') {
        d.negative = true;
        ++p;
    }
    for (; p != res.ptr && *p != 'e'; ++p) {
        if (isDigit(*p)) d.digits.push_back(*p);
    }
    if (p != res.ptr) {
        ++p;  // 'e'
        if (*p == '+') ++p;
        std::from_chars(p, res.ptr, d.exponent);
    }
    return d;
}

// No text stands for these: "INF" would be a number the user never typed and
// that reads back as a conversion error.
[[noreturn]] void throwNonFinite(double value) {
    throw MathError(std::isnan(value) ? tx(kInvalidFloatOp) : tx(kFloatOverflow));
}

}  // namespace

std::optional<double> tryParseFloat(std::string_view text, const Locale& locale) {
    std::string_view body = trimBlanks(text);
    bool negative = false;
    if (!body.empty() && (body.front() == '+' || body.front() == '-')) {
        negative = body.front() == '-';
        body.remove_prefix(1);
    }
    if (body.empty()) return std::nullopt;
    // Only digits, the locale's separator and an exponent; this also keeps out
    // "inf", "nan", hexadecimal and a second sign in front.
    std::string normal;
    normal.reserve(body.size());
    bool sawMantissaDigit = false;
    bool inExponent = false;
    for (char c : body) {
        if (isDigit(c)) {
            if (!inExponent) sawMantissaDigit = true;
            normal.push_back(c);
        } else if (c == locale.decimalSeparator && !inExponent) {
            normal.push_back('.');
        } else if ((c == 'e' || c == 'E') && !inExponent) {
            inExponent = true;
            normal.push_back('e');
        } else if ((c == '+' || c == '-') && inExponent && normal.back() == 'e') {
            normal.push_back(c);
        } else {
            return std::nullopt;
        }
    }
    if (!sawMantissaDigit) return std::nullopt;
    // "12," is a whole number with a dangling separator.
    if (const auto e = normal.find('e'); e != std::string::npos) {
        if (e > 0 && normal[e - 1] == '.') normal.erase(e - 1, 1);
    } else if (normal.back() == '.') {
        normal.pop_back();
    }
    double value = 0;
    const char* first = normal.data();
    const char* last = first + normal.size();
    const auto res = std::from_chars(first, last, value, std::chars_format::general);
    if (res.ec != std::errc{} || res.ptr != last) return std::nullopt;
    return negative ? -value : value;
}

double parseFloat(std::string_view text, const Locale& locale) {
    if (auto value = tryParseFloat(text, locale)) return *value;
    throw ConversionError(formatMessage(tx(kInvalidFloat), std::string(text)));
}

std::int64_t roundHalfEven(double value) {
    if (std::isnan(value)) throw MathError(tx(kInvalidFloatOp));
    const double r = std::nearbyint(value);  // default rounding mode is ties-to-even
    if (r >= 9223372036854775808.0 || r < -9223372036854775808.0)
        throw MathError(tx(kInvalidFloatOp));
    return static_cast<std::int64_t>(r);
}

std::string formatGeneral(double value, const Locale& locale) {
    if (!std::isfinite(value)) throwNonFinite(value);
    if (value == 0) return "0";
    const Decimal15 d = toDecimal15(value);
    std::string digits = d.digits;
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    std::string out = d.negative ? "-" : "";
    const int exp = d.exponent;
    if (exp < -5 || exp >= 15) {
        out += digits.front();
        if (digits.size() > 1) {
            out += locale.decimalSeparator;
            out.append(digits, 1);
        }
        out += 'E';
        out += std::to_string(exp);
        return out;
    }
    if (exp < 0) {
        out += '0';
        out += locale.decimalSeparator;
        out.append(static_cast<std::size_t>(-exp - 1), '0');
        out += digits;
        return out;
    }
    const auto intDigits = static_cast<std::size_t>(exp) + 1;
    if (digits.size() <= intDigits) {
        out += digits;
        out.append(intDigits - digits.size(), '0');
    } else {
        out.append(digits, 0, intDigits);
        out += locale.decimalSeparator;
        out.append(digits, intDigits);
    }
    return out;
}

std::string formatFixed2(double value, const Locale& locale) {
    if (!std::isfinite(value)) throwNonFinite(value);
    const Decimal15 d = toDecimal15(value);
    // The value times 100 as a whole decimal number, rounded half away from zero
    // on the 15-digit text.
    const long kept = static_cast<long>(d.exponent) + 3;
    std::string cents;
    int roundDigit = 0;
    if (kept >= 0) {
        for (long i = 0; i < kept; ++i) {
            cents += i < static_cast<long>(d.digits.size()) ? d.digits[static_cast<std::size_t>(i)]
                                                            : '0';
        }
        if (kept < static_cast<long>(d.digits.size()))
            roundDigit = d.digits[static_cast<std::size_t>(kept)] - '0';
    }
    if (roundDigit >= 5) {
        std::size_t i = cents.size();
        while (i > 0 && cents[i - 1] == '9') cents[--i] = '0';
        if (i == 0) {
            cents.insert(cents.begin(), '1');
        } else {
            ++cents[i - 1];
        }
    }
    const auto firstNonZero = cents.find_first_not_of('0');
    cents = firstNonZero == std::string::npos ? std::string() : cents.substr(firstNonZero);
    const bool isZero = cents.empty();
    if (cents.size() < 3) cents.insert(0, 3 - cents.size(), '0');
    std::string out = d.negative && !isZero ? "-" : "";
    out.append(cents, 0, cents.size() - 2);
    out += locale.decimalSeparator;
    out.append(cents, cents.size() - 2);
    return out;
}

std::optional<std::int32_t> tryParseInt(std::string_view text) {
    std::string_view body = trimBlanks(text);
    // from_chars takes '-' but not '+'; exactly one sign, then digits only.
    if (!body.empty() && body.front() == '+') {
        body.remove_prefix(1);
        if (body.empty() || !isDigit(body.front())) return std::nullopt;
    }
    const std::string_view digits = !body.empty() && body.front() == '-' ? body.substr(1) : body;
    if (digits.empty() || !isDigit(digits.front())) return std::nullopt;
    std::int32_t value = 0;
    const auto res = std::from_chars(body.data(), body.data() + body.size(), value, 10);
    if (res.ec != std::errc{} || res.ptr != body.data() + body.size()) return std::nullopt;
    return value;
}

std::int32_t parseInt(std::string_view text) {
    if (auto value = tryParseInt(text)) return *value;
    throw ConversionError(formatMessage(tx(kInvalidInteger), std::string(text)));
}

std::string boolToText(bool value) { return value ? "-1" : "0"; }

bool parseBool(std::string_view text, const Locale& locale) {
    if (auto number = tryParseFloat(text, locale)) return *number != 0;
    if (sameIgnoringCase(text, "True")) return true;
    if (sameIgnoringCase(text, "False")) return false;
    throw ConversionError(formatMessage(tx(kInvalidBool), std::string(text)));
}

double toShownPrecision(double value) {
    if (std::isnan(value)) throw MathError(tx(kInvalidFloatOp));
    if (std::isinf(value)) throw MathError(tx(kFloatOverflow));
    std::array<char, 64> buf{};
    const auto written = std::to_chars(buf.data(), buf.data() + buf.size(), value,
                                       std::chars_format::scientific, 14);
    double rounded = 0;
    const auto read = std::from_chars(buf.data(), written.ptr, rounded);
    // Next to the largest double the 15 digits may lie beyond it; keep the value.
    if (read.ec != std::errc{}) return value;
    return rounded;
}

double percentOf(double share, double value) {
    const double product = share * value;
    if (std::isfinite(product)) return product / 100;
    return share / 100 * value;
}

std::int64_t roundComputed(double value) {
    if (std::isnan(value)) throw MathError(tx(kInvalidFloatOp));
    if (std::isinf(value)) throw MathError(tx(kFloatOverflow));
    // Going to 15 digits moves a value by at most half a unit of its 15th digit
    // (below 5e-15 of it) plus a binary rounding. Only a value that close to a
    // tie can round otherwise; every other one skips the costly decimal step.
    const double magnitude = std::fabs(value);
    if (magnitude < 1e15) {
        const double fraction = magnitude - std::floor(magnitude);
        if (std::fabs(fraction - 0.5) > magnitude * 1e-14) return roundHalfEven(value);
    }
    return roundHalfEven(toShownPrecision(value));
}

}  // namespace tz
