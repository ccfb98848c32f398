#pragma once
// Separated text as spreadsheet programs write and open it: RFC 4180 quoting,
// CRLF line ends, UTF-8 with a byte-order mark; ';' unless told otherwise.
#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "platform/errors.h"
#include "platform/locale.h"

namespace tz {

using CsvRow = std::vector<std::string>;

// One record as read, with the line it starts on (1-based) for messages.
struct CsvRecord {
    int line = 0;
    CsvRow fields;
};

// A file that is not CSV, or a field that is not what its column takes; the
// message names the line, and the column (1-based) where one field is at fault.
class CsvError : public FileReadError {
public:
    CsvError(int line, const std::string& what);
    CsvError(int line, int column, const std::string& what);
    // The column with its title, as "Spalte 5 (€ / kg)".
    CsvError(int line, int column, const std::string& title, const std::string& what);
    int line() const { return line_; }
    int column() const { return column_; }

private:
    int line_;
    int column_ = 0;
};

// Larger files are refused before they are parsed.
inline constexpr std::size_t kCsvMaxBytes = 64u * 1024u * 1024u;

// Byte-order mark, every field in quotes (so that a spreadsheet splitting at
// commas, semicolons and tabs alike still sees one cell), fields joined by ';',
// rows ended by CRLF. A row without fields is an empty line.
std::string writeCsv(const std::vector<CsvRow>& rows);

// Spreadsheets take a cell beginning with = + - @, a tab or a carriage return
// as a formula. Such a text is written with a leading apostrophe, which they
// show as the mark of a text cell; so is a text that would otherwise lose its
// own leading apostrophe on the way back.
std::string csvTextCell(std::string_view text);
// A cell that is a number in the locale's format stays as it is; any other
// text is written as csvTextCell writes it.
std::string csvNumberCell(std::string_view text, const Locale& locale);
// The text a cell stands for: the apostrophe csvTextCell adds is taken off.
std::string csvCellText(std::string_view cell);

// A text for a message: at most 60 bytes of it, cut between characters.
std::string csvExcerpt(std::string_view text);

// Whether bytes are well-formed UTF-8 (no overlongs, no surrogates).
bool isValidUtf8(std::string_view bytes);
// Windows-1252 bytes as UTF-8; the five undefined bytes stay their Latin-1 characters.
std::string windows1252ToUtf8(std::string_view bytes);

// Reads what writeCsv writes, and what spreadsheets save, one record at a time:
// with or without the byte-order mark, CRLF or LF, quoted or not, windows-1252
// when the bytes are not UTF-8 (a mark before bytes that are not UTF-8 is
// dropped too). Lines with nothing on them are skipped. Fields beyond
// maxFields are dropped when empty (a spreadsheet writes them for a used cell
// further right) and refused otherwise, so a line of countless separators
// costs no memory. Throws CsvError for an open quote, text after a closing
// quote, such a field, and input above kCsvMaxBytes.
class CsvReader {
public:
    // bytes must outlive the reader.
    explicit CsvReader(std::string_view bytes, char separator = ';',
                       std::size_t maxFields = std::numeric_limits<std::size_t>::max());
    // It may view its own converted copy of the bytes.
    CsvReader(const CsvReader&) = delete;
    CsvReader& operator=(const CsvReader&) = delete;
    // The next record into record (its strings are reused); false at the end.
    bool next(CsvRecord& record);
    // Bytes read so far and in all, for a progress display.
    std::size_t position() const { return pos_; }
    std::size_t size() const { return bytes_.size(); }

private:
    bool lineBreak(std::size_t& length) const;

    std::string converted_;
    std::string_view bytes_;
    char separator_;
    std::size_t maxFields_;
    std::size_t pos_ = 0;
    int line_ = 1;
};

// Every record at once.
std::vector<CsvRecord> readCsv(std::string_view bytes, char separator = ';');

// Which of ';', ',' and tab separates the fields of the first line that holds
// something: the one found there most often outside quotes (';' when none is).
char guessCsvSeparator(std::string_view bytes);

// The file's bytes; throws FileReadError for a missing or unreadable file and
// CsvError for one above kCsvMaxBytes, before reading it.
std::string readCsvFile(const std::string& path);

}  // namespace tz
