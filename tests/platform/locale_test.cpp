/*
 * Checks how number and date conventions are derived from the environment, how strftime patterns
 * become the program's date patterns, and how dates are written with them. The environment tests
 * change variables of the whole process, so each setting lives inside a guard that clears them
 * first and restores them at the end of its scope. The conversion and formatting tests need no
 * environment and run on tables.
 */
#include "platform/locale.h"

#include <gtest/gtest.h>
#include <locale.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

namespace tz {
namespace {

// Sets locale variables for one test and puts the old values back afterwards.
class EnvironmentGuard {
public:
    // Clears the variables after saving them, so the result of a test does not depend on the
    // machine's own settings. A variable that was not set is saved as nullopt, which differs from
    // one set to an empty text.
    EnvironmentGuard() {
        for (const char* name : {"LC_ALL", "LC_NUMERIC", "LC_TIME", "LANG"}) {
            const char* v = std::getenv(name);
            // The text is copied before the variable is removed, because the pointer from getenv
            // need not stay valid after that.
            saved_[name] = v ? std::optional<std::string>(v) : std::nullopt;
            ::unsetenv(name);
        }
    }
    // Restores exactly the names saved by the constructor, including removing those that were not
    // set before.
    ~EnvironmentGuard() {
        for (const auto& [name, value] : saved_) {
            if (value) {
                ::setenv(name.c_str(), value->c_str(), 1);
            } else {
                ::unsetenv(name.c_str());
            }
        }
    }
    // Use it only for the four names the constructor saves; another one would keep its value after
    // the test.
    void set(const char* name, const char* value) { ::setenv(name, value, 1); }

private:
    std::map<std::string, std::optional<std::string>> saved_;
};

// newlocale gives a null handle for a locale the system does not have. A handle that was obtained
// must be freed again.
bool localeInstalled(const char* name) {
    locale_t loc = newlocale(LC_ALL_MASK, name, static_cast<locale_t>(nullptr));
    if (loc == static_cast<locale_t>(nullptr)) return false;
    freelocale(loc);
    return true;
}

TEST(LocaleFromEnvironment, PlainOrUnknownLocalesGiveGermanConventions) {
    const std::pair<const char*, const char*> settings[] = {
        {"LANG", "C"},
        {"LANG", "POSIX"},
        {"LANG", "C.UTF-8"},
        {"LC_ALL", "C"},
        {"LANG", "xx_NOWHERE.UTF-8"},
        {"LANG", ""},
    };
    for (const auto& [name, value] : settings) {
        // A new guard for each row, so LC_ALL from one row cannot override LANG in the next.
        EnvironmentGuard env;
        env.set(name, value);
        const Locale locale = Locale::fromEnvironment();
        EXPECT_EQ(locale.decimalSeparator, ',') << name << "=" << value;
        EXPECT_EQ(locale.shortDateFormat, "dd.MM.yyyy") << name << "=" << value;
    }
    EnvironmentGuard nothingSet;
    EXPECT_EQ(Locale::fromEnvironment(), Locale::german());
}

TEST(LocaleFromEnvironment, TakesSeparatorAndDateFromTheirCategories) {
    // The scripts generate it (scripts_common.sh); a skip here would test nothing.
    ASSERT_TRUE(localeInstalled("en_US.UTF-8")) << "en_US.UTF-8 not installed: run ./test.sh once";
    {
        EnvironmentGuard env;
        env.set("LANG", "en_US.UTF-8");
        const Locale locale = Locale::fromEnvironment();
        EXPECT_EQ(locale.decimalSeparator, '.');
        EXPECT_EQ(locale.shortDateFormat, "MM/dd/yyyy");
    }
    {
        EnvironmentGuard env;
        env.set("LANG", "C");
        // The category variable wins over LANG for numbers only. The date still follows LANG=C and
        // so falls back to the German form.
        env.set("LC_NUMERIC", "en_US.UTF-8");
        const Locale locale = Locale::fromEnvironment();
        EXPECT_EQ(locale.decimalSeparator, '.');
        EXPECT_EQ(locale.shortDateFormat, "dd.MM.yyyy");
    }
    {
        EnvironmentGuard env;
        env.set("LC_NUMERIC", "en_US.UTF-8");
        // LC_ALL outranks LC_NUMERIC, so the point of en_US gives way to the German comma.
        env.set("LC_ALL", "C");
        EXPECT_EQ(Locale::fromEnvironment().decimalSeparator, ',');
    }
}

TEST(DateFormatFromStrftime, ConvertsTheUsualPatterns) {
    // %F and %D are shorthands that get expanded, and %e becomes the day without a leading zero. A
    // pattern with an unsupported part, such as the weekday name in "%A %d", gives an empty text
    // as a whole and not a partial pattern.
    const std::pair<const char*, const char*> cases[] = {
        {"%d.%m.%Y", "dd.MM.yyyy"},
        {"%m/%d/%Y", "MM/dd/yyyy"},
        {"%d/%m/%y", "dd/MM/yy"},
        {"%Y-%m-%d", "yyyy-MM-dd"},
        {"%F", "yyyy-MM-dd"},
        {"%D", "MM/dd/yy"},
        {"%e.%m.%Y", "d.MM.yyyy"},
        {"%Ey", ""},
        {"%A %d", ""},
        {"", ""},
    };
    for (const auto& [pattern, expected] : cases)
        EXPECT_EQ(dateFormatFromStrftime(pattern), expected) << pattern;
}

TEST(FormatShortDate, FieldsAndLiteralSeparators) {
    // Single-digit day and month, so dd and d differ: 07 against 7.
    const Date date{2024, 3, 7};
    const std::pair<const char*, const char*> cases[] = {
        {"dd.MM.yyyy", "07.03.2024"}, {"d.M.yy", "7.3.24"},         {"MM/dd/yyyy", "03/07/2024"},
        {"yyyy-MM-dd", "2024-03-07"}, {"d. M. yyyy", "7. 3. 2024"},
    };
    for (const auto& [pattern, expected] : cases) {
        EXPECT_EQ(formatShortDate(date, Locale{',', pattern}), expected) << pattern;
    }
    EXPECT_EQ(formatShortDate(Date{2009, 12, 31}, Locale::german()), "31.12.2009");
    // The two-digit year keeps its zero: 2000 becomes 00.
    EXPECT_EQ(formatShortDate(Date{2000, 1, 1}, Locale{',', "dd.MM.yy"}), "01.01.00");
}

TEST(SystemToday, IsAPlausibleDate) {
    // The real clock is read, so only ranges can be checked.
    const Date today = systemToday();
    EXPECT_GE(today.year, 2024);
    EXPECT_GE(today.month, 1);
    EXPECT_LE(today.month, 12);
    EXPECT_GE(today.day, 1);
    EXPECT_LE(today.day, 31);
}

}  // namespace
}  // namespace tz
