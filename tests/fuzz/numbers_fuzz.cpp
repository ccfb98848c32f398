// The number helpers on any text or any double: parsing never fails other than
// with its conversion error, and every text the formats write parses back to
// (nearly) the same number and formats to the same text again.
#include <stdlib.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include "platform/errors.h"
#include "platform/locale.h"
#include "platform/numbers.h"

namespace {

// Seventeen significant digits identify a double exactly, so the printed value can be fed back in
// to repeat the failure.
[[noreturn]] void finding(const char* what, double value) {
    std::fprintf(stderr, "numbers: %s for %.17g\n", what, value);
    std::abort();
}

// Needs a finite value, which both callers ensure before calling.
void checkFormats(double value, const tz::Locale& locale) {
    const std::string text = tz::formatGeneral(value, locale);
    const std::optional<double> back = tz::tryParseFloat(text, locale);
    if (!back) finding("general format does not parse back", value);
    // The tolerance is relative: 100 may move by about 1e-12. For a value such as 1e-320 the
    // product underflows to zero, so the smallest subnormal serves as the floor.
    const double tolerance =
        std::max(std::abs(value) * 1e-14, std::numeric_limits<double>::denorm_min());
    if (std::abs(*back - value) > tolerance) finding("general format changes the number", value);
    if (tz::formatGeneral(*back, locale) != text)
        finding("general format is not a fixed point", value);
    // Only parsing is required here, because two decimals cannot keep a number such as 0.123.
    if (!tz::tryParseFloat(tz::formatFixed2(value, locale), locale))
        finding("#0.00 does not parse back", value);
    try {
        const std::int64_t rounded = tz::roundHalfEven(value);
        // Bounds the distance but not the direction of a tie: for 2.5 both 2 and 3 pass. The
        // relative slack covers large integers that a double cannot hold exactly.
        if (std::abs(static_cast<double>(rounded) - value) > 0.5 + std::abs(value) * 1e-15)
            finding("Round is off", value);
    } catch (const tz::MathError&) {
        // The int64 limit is about 9.22e18, so a refusal is accepted only from 9e18 upwards.
        if (std::abs(value) < 9e18) finding("Round refused a small number", value);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const tz::Locale german = tz::Locale::german();
    tz::Locale english = german;
    english.decimalSeparator = '.';
    // One tag byte plus the eight bytes of a double; input of another length or first byte is
    // taken as text.
    if (size == 9 && data[0] == 'b') {
        double value;
        std::memcpy(&value, data + 1, sizeof value);
        if (!std::isfinite(value)) {
            try {
                tz::formatGeneral(value, german);
                // Reached only if formatting returned, since the expected MathError jumps past it.
                finding("a text for a non-finite number", value);
            } catch (const tz::MathError&) {
            }
            return 0;
        }
        checkFormats(value, german);
        return 0;
    }
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const tz::Locale& locale : {german, english}) {
        const std::optional<double> value = tz::tryParseFloat(text, locale);
        try {
            const double parsed = tz::parseFloat(text, locale);
            // Both parsers must accept the same texts and give the same number; the handler below
            // covers the opposite disagreement.
            if (!value || parsed != *value)
                finding("parseFloat and tryParseFloat disagree", parsed);
        } catch (const tz::ConversionError&) {
            if (value) finding("parseFloat refused what tryParseFloat took", *value);
        }
        if (value) {
            if (!std::isfinite(*value)) finding("a text parsed to a non-finite number", *value);
            checkFormats(*value, locale);
        }
        try {
            tz::parseBool(text, locale);
        } catch (const tz::ConversionError&) {
        }
    }
    try {
        // Takes no locale, so one call outside the loop is enough.
        tz::parseInt(text);
    } catch (const tz::ConversionError&) {
    }
    return 0;
}
