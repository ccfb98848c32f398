#pragma once
// Number and date conventions of the user, passed in so tests can pin them.
#include <cstdint>
#include <functional>
#include <string>

namespace tz {

struct Date {
    int year = 2000;
    int month = 1;
    int day = 1;
    bool operator==(const Date&) const = default;
};

struct Locale {
    // The one character between whole and decimal digits (',' in German).
    char decimalSeparator = ',';
    // Short date pattern in the d/M/y notation, e.g. "dd.MM.yyyy".
    std::string shortDateFormat = "dd.MM.yyyy";

    bool operator==(const Locale&) const = default;

    static Locale german() { return Locale{}; }
    // From LC_ALL / LC_NUMERIC / LC_TIME / LANG; German conventions for the C/POSIX locale.
    static Locale fromEnvironment();
};

std::string formatShortDate(const Date& date, const Locale& locale);
// A moment (seconds since 1970, UTC) in local time: the short date, a blank and "HH:MM".
std::string formatShortDateTime(std::int64_t unixSeconds, const Locale& locale);

// A strftime date pattern ("%d.%m.%Y") in the d/M/y notation ("dd.MM.yyyy");
// empty when the pattern holds something that notation cannot say.
std::string dateFormatFromStrftime(const std::string& pattern);

// Today's date; replaceable so tests can pin the day.
using Clock = std::function<Date()>;
Date systemToday();

}  // namespace tz
