#pragma once
// Decimal texts as exact integers in millionths, so that a target is checked on
// the true content without any floating tolerance.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/locale.h"

namespace tz {

__extension__ typedef __int128 Int128;

inline constexpr std::int64_t kMillion = 1000000;

struct ExactDecimal {
    std::int64_t micros = 0;  // value × 10^6
    int decimals = 0;         // digits after the separator actually used (0..6)
};

// Parses with the program's number rules (conversion error for a non-number),
// then takes the value as the program shows it (15 significant digits).
// Throws AppError when it needs more than six decimals or exceeds 1.000.000.
ExactDecimal parseExact(std::string_view text, const Locale& locale);

Int128 floorDiv(Int128 a, Int128 b);
Int128 ceilDiv(Int128 a, Int128 b);

// value / 10^scale exactly, without trailing zeros ("0,0000005", "39,988").
std::string formatExact(Int128 value, int scale, const Locale& locale);
// A value in millionths with one decimal, rounded down or up ("9,0").
std::string formatOneDecimal(double value, const Locale& locale, int direction);
// Rounded to the given decimals, half to even, in the general format ("0,031").
std::string formatRounded(double value, int decimals, const Locale& locale);

}  // namespace tz
