#pragma once
#include <algorithm>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "database/ingredient.h"
#include "platform/errors.h"

namespace tz {

inline constexpr const char* kLoadError =
    txMark("Ladefehler: Keine gültige Tandorix-Datei oder Datei beschädigt!");

// Bounds of what a database file may hold, far above any real one (a large
// database has 100,000 records in 29 MB): beyond them the file is refused with
// the load error before much is read or allocated. Bytes are the file's own;
// nothing is decompressed.
inline constexpr std::size_t kMaxDatabaseBytes = std::size_t{256} << 20;
inline constexpr std::size_t kMaxDatabaseRecords = 1'000'000;

// Readers reserve room for at most this many records up front: the file size
// only hints at the count, and a huge or sparse file must not allocate from it.
// Large enough that a 100,000-record database never regrows its list (a regrowth
// moves every record and costs a third of the load); the reserved pages are only
// touched as records arrive.
// Longest text one element may hold: beyond 10,000,000 bytes libxml2 refuses a
// text node (the readers leave its "huge" option off), and the file with it.
inline constexpr std::size_t kMaxDatabaseTextBytes = std::size_t{8} << 20;

// Why a database file cannot hold a text as it is: a control character other
// than tab, line feed and carriage return (XML cannot carry them), U+FFFE,
// U+FFFF, or more than kMaxDatabaseTextBytes. The predicate of a sentence
// ("enthält an Stelle 3 ein Steuerzeichen ..."); nothing when the file can.
std::optional<std::string> databaseTextFault(std::string_view utf8);

// What a save may write: what the program's readers accept.
struct DatabaseSaveBounds {
    std::size_t records = kMaxDatabaseRecords;
    std::size_t bytes = kMaxDatabaseBytes;
};

inline constexpr std::size_t kMaxReservedRecords = 1u << 18;

// Missing, unreadable or not well-formed file. The user sees the one load
// error; detail() keeps what the XML parser said, if anything.
class DatabaseLoadError : public FileReadError {
public:
    DatabaseLoadError() : FileReadError(tx(kLoadError)) {}
    explicit DatabaseLoadError(std::string detail)
        : FileReadError(tx(kLoadError)), detail_(std::move(detail)) {}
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

// Takes a database file's parts as the reader streams through it, so a caller
// can keep them in its own form without a second copy.
class DatabaseSink {
public:
    virtual ~DatabaseSink() = default;
    // The root is "tandorix"; the parts follow.
    virtual void begin(std::size_t fileSize) { (void)fileSize; }
    virtual void datum(std::string&& text) { (void)text; }
    virtual void idmax(std::string&& text) { (void)text; }
    virtual void group(std::string&& line) = 0;
    // The reader fills the same record again for the next one; the sink may move from it.
    virtual void record(IngredientRecord& record) = 0;
    // Now and then during the records: bytes read so far of fileSize.
    virtual void progress(std::size_t done, std::size_t fileSize) {
        (void)done;
        (void)fileSize;
    }
};

// Turns a sink's progress() calls into whole percents of the file, each heard once.
class PercentProgress {
public:
    explicit PercentProgress(const std::function<void(int percent)>& report) : report_(report) {}
    void operator()(std::size_t done, std::size_t fileSize) {
        if (!report_ || fileSize == 0) return;
        const int percent = static_cast<int>(std::min<std::size_t>(100, done * 100 / fileSize));
        if (percent == last_) return;
        last_ = percent;
        report_(percent);
    }

private:
    const std::function<void(int percent)>& report_;
    int last_ = -1;
};

// Streams the file into sink (it may hold 100,000 records). Throws
// WrongRootError or DatabaseLoadError; the sink may have seen parts by then.
void ReadDatabaseFile(const std::string& path, DatabaseSink& sink);

// The whole file as DatabaseContents. onProgress hears the share of the file
// read (0..100), at most once per percent.
DatabaseContents LoadDatabaseFile(const std::string& path,
                                  const std::function<void(int percent)>& onProgress = {});

// Writes ISO-8859-1, no indentation, dateText in datum; atomic. A database the
// program's own reader would refuse (too many records or group lines, too many
// bytes, a text fault) is not written: the old file stays, and FileWriteError
// says what stands in the way. Throws FileWriteError when the write fails too.
void SaveDatabaseFile(const IngredientDatabase& db, const std::string& path,
                      const std::string& dateText, const DatabaseSaveBounds& bounds = {});

}  // namespace tz
