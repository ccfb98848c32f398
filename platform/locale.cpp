/*
 * Derives the decimal separator and short date pattern from the environment's locale, and formats
 * dates with such a pattern. It starts from the German settings and takes over each of the two
 * separately, so one that cannot be read or used stays German. The system's strftime format is
 * first converted into runs of d, M and y, which the formatting functions then expand. Locales are
 * opened as separate objects, so the process-wide locale stays as it is.
 */
#include "platform/locale.h"

#include <langinfo.h>
#include <locale.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>

namespace tz {
namespace {

// An unset variable and an empty one look the same, which lets the lookup below move on to the
// next name in both cases.
std::string envValue(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

// LC_ALL overrides everything; LANG is the fallback for the category.
std::string localeNameFor(const char* category) {
    // With LC_ALL empty, LC_TIME=en_GB.UTF-8 and LANG=de_DE.UTF-8, dates follow en_GB.UTF-8.
    std::string name = envValue("LC_ALL");
    if (name.empty()) name = envValue(category);
    if (name.empty()) name = envValue("LANG");
    return name;
}

// These names express no regional choice, so the caller keeps its German defaults instead of the C
// locale's point and month-first date. The prefix test covers names such as C.UTF-8.
bool isPlainC(const std::string& name) {
    return name.empty() || name == "C" || name == "POSIX" || name.rfind("C.", 0) == 0;
}

// The answer of nl_langinfo for one item of the named locale, if it can be opened.
std::optional<std::string> langInfo(const std::string& name, int categoryMask, nl_item item) {
    if (isPlainC(name)) return std::nullopt;
    locale_t loc = newlocale(categoryMask, name.c_str(), static_cast<locale_t>(nullptr));
    // newlocale fails for a locale that is not installed.
    if (loc == static_cast<locale_t>(nullptr)) return std::nullopt;
    // Copied before freelocale, since the returned text belongs to the locale object.
    std::string value = nl_langinfo_l(item, loc);
    freelocale(loc);
    return value;
}

void appendField(std::string& out, char letter, int count) {
    out.append(static_cast<std::size_t>(count), letter);
}

}  // namespace

// "%d.%m.%Y" becomes "dd.MM.yyyy". An empty result means the pattern cannot express the format;
// nothing is converted in part.
std::string dateFormatFromStrftime(const std::string& pattern) {
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c != '%') {
            if (c == 'd' || c == 'M' || c == 'y') return {};  // would read as a field
            out += c;
            continue;
        }
        if (++i >= pattern.size()) return {};
        char directive = pattern[i];
        // The E and O modifiers ask for alternative digits or eras; they are skipped, so "%Od" is
        // read as "%d".
        if ((directive == 'E' || directive == 'O') && i + 1 < pattern.size())
            directive = pattern[++i];
        switch (directive) {
            case 'd':
                appendField(out, 'd', 2);
                break;
            // strftime pads this day with a space; the pattern has no such padding, so 5 is shown
            // as "5".
            case 'e':
                appendField(out, 'd', 1);
                break;
            case 'm':
                appendField(out, 'M', 2);
                break;
            case 'Y':
                appendField(out, 'y', 4);
                break;
            case 'y':
                appendField(out, 'y', 2);
                break;
            case 'F':
                out += "yyyy-MM-dd";
                break;
            case 'D':
                out += "MM/dd/yy";
                break;
            case '%':
                out += '%';
                break;
            // Month names, weekdays and the like have no counterpart in the pattern, so the whole
            // format is refused.
            default:
                return {};
        }
    }
    // A date lacking its day, month or year would be ambiguous, so "%d.%m." is refused too.
    if (out.find('d') == std::string::npos || out.find('M') == std::string::npos ||
        out.find('y') == std::string::npos) {
        return {};
    }
    return out;
}

namespace {

// minDigits only pads: 7 with 2 gives "07", while 2024 with 2 stays "2024".
void appendNumber(std::string& out, int value, int minDigits) {
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < minDigits) {
        out.append(static_cast<std::size_t>(minDigits) - digits.size(), '0');
    }
    out += digits;
}

}  // namespace

Locale Locale::fromEnvironment() {
    Locale result = german();
    // The separator is a single char, so a radix of several bytes in UTF-8 is passed over.
    if (auto radix = langInfo(localeNameFor("LC_NUMERIC"), LC_NUMERIC_MASK, RADIXCHAR);
        radix && radix->size() == 1) {
        result.decimalSeparator = radix->front();
    }
    if (auto dateFormat = langInfo(localeNameFor("LC_TIME"), LC_TIME_MASK, D_FMT)) {
        if (auto converted = dateFormatFromStrftime(*dateFormat); !converted.empty()) {
            result.shortDateFormat = converted;
        }
    }
    return result;
}

// Each run of one letter is a field and its length picks the form: 5 March 2024 gives "05.03.2024"
// for "dd.MM.yyyy" and "5.3.24" for "d.M.yy". Other characters are copied.
std::string formatShortDate(const Date& date, const Locale& locale) {
    const std::string& pattern = locale.shortDateFormat;
    std::string out;
    for (std::size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        std::size_t run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c) ++run;
        if (c == 'd') {
            appendNumber(out, date.day, run >= 2 ? 2 : 1);
        } else if (c == 'M') {
            appendNumber(out, date.month, run >= 2 ? 2 : 1);
        } else if (c == 'y') {
            // Up to two letters give the year within its century, so 2005 becomes "05"; three or
            // more give at least four digits.
            if (run <= 2) {
                appendNumber(out, date.year % 100, 2);
            } else {
                appendNumber(out, date.year, 4);
            }
        } else {
            out.append(run, c);
        }
        i += run;
    }
    return out;
}

// Uses the local time zone and a 24-hour clock, and leaves out the seconds. The result is empty
// when the time cannot be broken down, for instance when the year does not fit an int.
std::string formatShortDateTime(std::int64_t unixSeconds, const Locale& locale) {
    const auto t = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    if (::localtime_r(&t, &local) == nullptr) return {};
    std::string out =
        formatShortDate(Date{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday}, locale) + " ";
    appendNumber(out, local.tm_hour, 2);
    out += ':';
    appendNumber(out, local.tm_min, 2);
    return out;
}

Date systemToday() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm counts years from 1900 and months from 0, while Date holds the calendar numbers.
    return Date{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

}  // namespace tz
