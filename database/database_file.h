#pragma once
#include <string>
#include <vector>

#include "database/ingredient.h"
#include "platform/errors.h"

namespace tz {

inline constexpr const char* kLoadError =
    "Ladefehler: Keine gültige Tandorix-Datei oder Datei beschädigt!";

// Missing, unreadable or not well-formed file. The user sees the one load
// error; detail() keeps what the XML parser said, if anything.
class DatabaseLoadError : public FileReadError {
public:
    DatabaseLoadError() : FileReadError(kLoadError) {}
    explicit DatabaseLoadError(std::string detail) : FileReadError(kLoadError), detail_(std::move(detail)) {}
    const std::string& detail() const { return detail_; }

private:
    std::string detail_;
};
// Well-formed, but the root element is not exactly "tandorix".
class WrongRootError : public DatabaseLoadError {};

// The contents of a database file by the reading rules; idmax as stored.
struct DatabaseContents {
    std::string datum;
    std::string idmax;
    std::vector<std::string> groups;
    std::vector<IngredientRecord> records;
};

// Streams the file (it may hold 100,000 records). Throws WrongRootError or
// DatabaseLoadError.
DatabaseContents LoadDatabaseFile(const std::string& path);

// Writes ISO-8859-1, no indentation, dateText in datum; atomic. Throws FileWriteError.
void SaveDatabaseFile(const IngredientDatabase& db, const std::string& path,
                      const std::string& dateText);

}  // namespace tz
