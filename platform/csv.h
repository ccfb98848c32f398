#pragma once
// Semicolon-separated text as German spreadsheet programs write and open it:
// RFC 4180 quoting with ';', CRLF line ends, UTF-8 with a byte-order mark.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/errors.h"

namespace tz {

using CsvRow = std::vector<std::string>;

// One record as read, with the line it starts on (1-based) for messages.
struct CsvRecord {
    int line = 0;
    CsvRow fields;
};

// A file that is not CSV; the message names the line.
class CsvError : public FileReadError {
public:
    CsvError(int line, const std::string& what);
    int line() const { return line_; }

private:
    int line_;
};

// Larger files are refused before they are parsed.
inline constexpr std::size_t kCsvMaxBytes = 64u * 1024u * 1024u;

// Byte-order mark, rows joined by ';' and ended by CRLF; a field is quoted
// when it holds ';', '"', a line break or blanks at either end.
std::string writeCsv(const std::vector<CsvRow>& rows);

// Whether bytes are well-formed UTF-8 (no overlongs, no surrogates).
bool isValidUtf8(std::string_view bytes);
// Windows-1252 bytes as UTF-8; the five undefined bytes stay their Latin-1 characters.
std::string windows1252ToUtf8(std::string_view bytes);

// Reads what writeCsv writes, and what spreadsheets save: with or without the
// byte-order mark, CRLF or LF, windows-1252 when the bytes are not UTF-8
// (a mark before bytes that are not UTF-8 is dropped too).
// Empty lines are skipped. Throws CsvError for an open quote or text after a
// closing quote, and for input above kCsvMaxBytes.
std::vector<CsvRecord> readCsv(std::string_view bytes);

// The file's bytes; throws FileReadError for a missing or unreadable file and
// CsvError for one above kCsvMaxBytes, before reading it.
std::string readCsvFile(const std::string& path);

}  // namespace tz
