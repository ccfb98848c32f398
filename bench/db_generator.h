#pragma once
#include <string>

namespace tz::bench {

// Path of an ISO-8859-1 database file with `records` varied records (about
// 290 bytes each). Written once and cached under /tmp; rewritten if missing.
std::string generateDatabaseFile(int records);

}  // namespace tz::bench
