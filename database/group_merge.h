#pragma once
// Adding the group names of an imported database to the editor's groups list.
#include <string>
#include <vector>

namespace tz {

// The collation locale of the user (LC_ALL, LC_COLLATE, LANG), as ICU names it;
// German for the plain C/POSIX locale, as the program's files are German.
std::string collationLocaleFromEnvironment();

// The imported lines sorted by the locale ignoring letter case; each one that
// equals no line of the list as it was before (letter case ignored by the
// locale's rules, umlauts too) is appended. A name imported twice and missing
// from the list is appended twice. Returns the number of lines appended.
int mergeGroupLines(std::vector<std::string>& groups, const std::vector<std::string>& imported,
                    const std::string& collationLocale);

}  // namespace tz
