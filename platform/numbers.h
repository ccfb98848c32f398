#pragma once
// The only place where texts become numbers and numbers become texts.
// Never depends on the C library's global locale.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/locale.h"
#include "platform/text.h"

namespace tz {

inline constexpr const char* kInvalidFloat = txMark("'%s' ist kein gültiger Gleitkommawert");
inline constexpr const char* kInvalidBool = txMark("'%s' ist kein gültiger boolescher Wert");
inline constexpr const char* kInvalidInteger = txMark("''%s'' ist kein gültiger Integer-Wert");
inline constexpr const char* kDivByZero = txMark("Gleitkommadivision durch Null");
inline constexpr const char* kInvalidFloatOp = txMark("Ungültige Gleitkommaoperation");
inline constexpr const char* kFloatOverflow = txMark("Gleitkommaüberlauf");

// The blanks that readers of numbers and paths trim: space and tab.
inline constexpr bool isBlank(char c) { return c == ' ' || c == '\t'; }
// text without the blanks (isBlank) at either end.
std::string_view trimBlanks(std::string_view text);

// ASCII letters compared without regard to case, whatever the locale: the
// settings file's section names, the Boolean words, file name extensions.
bool sameIgnoringCase(std::string_view a, std::string_view b);
bool startsWithIgnoringCase(std::string_view text, std::string_view prefix);

// Decimal number in the locale's format: its separator only, optional sign and
// exponent, surrounding blanks. Throws ConversionError (kInvalidFloat).
double parseFloat(std::string_view text, const Locale& locale);
std::optional<double> tryParseFloat(std::string_view text, const Locale& locale);

// Nearest whole number, ties to even (2.5 -> 2, 3.5 -> 4).
std::int64_t roundHalfEven(double value);

// At most 15 significant digits, no trailing zeros, no thousands separator;
// scientific only below 1e-5 or beyond 15 integer digits. Every text it gives
// parses back: an infinity throws MathError(kFloatOverflow), NaN
// MathError(kInvalidFloatOp).
std::string formatGeneral(double value, const Locale& locale);

// "#0.00": at least one integer digit, exactly two decimals, halves away from
// zero decided on the decimal digits (0.125 -> "0,13"). Non-finite values
// throw as in formatGeneral.
std::string formatFixed2(double value, const Locale& locale);

// Whole number: optional blanks and sign, decimal digits, 32-bit range.
// Throws ConversionError (kInvalidInteger).
std::int32_t parseInt(std::string_view text);
std::optional<std::int32_t> tryParseInt(std::string_view text);

// "-1" / "0".
std::string boolToText(bool value);
// Any number (nonzero true) or "True"/"False" in any case; else ConversionError (kInvalidBool).
bool parseBool(std::string_view text, const Locale& locale);

// A computed value at the 15 significant digits the program shows, so that a
// product that is a decimal tie but lies just off it in binary becomes the tie.
// Infinity (a product too large) throws MathError (kFloatOverflow), NaN
// MathError (kInvalidFloatOp).
double toShownPrecision(double value);
// share percent of value. The product is divided only where it stays finite,
// so that a result that fits is never an overflow; elsewhere the result is
// exactly share * value / 100.
double percentOf(double share, double value);
// Round of a computed value: toShownPrecision, then roundHalfEven.
std::int64_t roundComputed(double value);

}  // namespace tz
