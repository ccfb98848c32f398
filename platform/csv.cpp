/*
 * Turns rows into separated text and back. On the way in, readCsvFile loads the bytes,
 * guessCsvSeparator can pick the separator from them, and CsvReader settles the encoding in its
 * constructor before next() parses record by record. pos_ and line_ advance together, so an error
 * can name its line. The apostrophe marks are a separate step: neither writeCsv nor CsvReader adds
 * or removes them, so callers pass cells through csvTextCell, csvNumberCell and csvCellText.
 */
#include "platform/csv.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>

#include "platform/numbers.h"
#include "platform/text.h"

namespace tz {

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

bool startsFormula(std::string_view text) {
    return !text.empty() &&
           std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos;
}

// A text carrying the apostrophe csvTextCell adds.
bool isMarked(std::string_view text) {
    // A lone apostrophe is not a mark, nor is the one in 'abc; those in '=1 and '' are.
    return text.size() > 1 && text.front() == '\'' &&
           (text[1] == '\'' || startsFormula(text.substr(1)));
}

// Three bytes at most, enough for code points below 0x10000 and so for every entry of the table
// below. 0x20AC gives E2 82 AC.
void appendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// 0x80..0x9F of windows-1252; 0 where the code page leaves the byte undefined.
constexpr std::array<std::uint16_t, 32> kCp1252High = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

}  // namespace

std::string csvExcerpt(std::string_view text) {
    constexpr std::size_t kMost = 60;
    if (text.size() <= kMost) return std::string(text);
    // A continuation byte at the cut means a character would be split, so the cut moves back to
    // its first byte: a two-byte character at offsets 59 and 60 moves it to 59.
    std::size_t cut = kMost;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return std::string(text.substr(0, cut)) + "…";
}

CsvError::CsvError(int line, const std::string& what)
    : FileReadError(txFill(tx("CSV-Datei, Zeile %1: %2"), {std::to_string(line), what})),
      line_(line) {}

CsvError::CsvError(int line, int column, const std::string& what)
    : FileReadError(txFill(tx("CSV-Datei, Zeile %1, Spalte %2: %3"),
                           {std::to_string(line), std::to_string(column), what})),
      line_(line),
      column_(column) {}

CsvError::CsvError(int line, int column, const std::string& title, const std::string& what)
    : FileReadError(txFill(tx("CSV-Datei, Zeile %1, Spalte %2 (%3): %4"),
                           {std::to_string(line), std::to_string(column), title, what})),
      line_(line),
      column_(column) {}

std::string writeCsv(const std::vector<CsvRow>& rows) {
    std::string out(kBom);
    for (const CsvRow& row : rows) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (i > 0) out += ';';
            // Even an empty field gets quotes. A row of one empty field is therefore read back as
            // a record, while a bare line end would be skipped.
            out += '"';
            for (char c : row[i]) {
                if (c == '"') out += '"';
                out += c;
            }
            out += '"';
        }
        out += "\r\n";
    }
    return out;
}

std::string csvTextCell(std::string_view text) {
    // A text that already looks marked gets a second apostrophe, because csvCellText takes off
    // exactly one: '=1 is written as ''=1 and comes back as '=1.
    if (startsFormula(text) || isMarked(text)) return "'" + std::string(text);
    return std::string(text);
}

std::string csvNumberCell(std::string_view text, const Locale& locale) {
    // Tested first, so the leading minus sign of a number does not bring it an apostrophe.
    if (tryParseFloat(text, locale)) return std::string(text);
    return csvTextCell(text);
}

std::string csvCellText(std::string_view cell) {
    if (isMarked(cell)) cell.remove_prefix(1);
    return std::string(cell);
}

bool isValidUtf8(std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        int extra = 0;
        std::uint32_t cp = 0;
        if (b < 0x80) {
            ++i;
            continue;
        } else if (b >= 0xC2 && b <= 0xDF) {
            // Lead bytes C0 and C1 could only begin overlong forms, so the range starts at C2.
            extra = 1;
            cp = b & 0x1F;
        } else if (b >= 0xE0 && b <= 0xEF) {
            extra = 2;
            cp = b & 0x0F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            extra = 3;
            cp = b & 0x07;
        } else {
            return false;
        }
        // A sequence cut short by the end of the input is malformed; without this test the loop
        // below would read past the view.
        if (i + static_cast<std::size_t>(extra) >= bytes.size()) return false;
        for (int k = 1; k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(bytes[i + static_cast<std::size_t>(k)]);
            if ((c & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (c & 0x3F);
        }
        // The lead byte alone does not exclude these: E0 80 80 yields 0 (overlong), ED A0 80
        // yields 0xD800 (surrogate), F4 90 80 80 yields 0x110000 (too large).
        if ((extra == 2 && cp < 0x800) || (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)) ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += static_cast<std::size_t>(extra) + 1;
    }
    return true;
}

std::string windows1252ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 8);
    for (char c : bytes) {
        // Outside the table's range, and where its entry is 0, the byte value is itself the code
        // point: 0xE4 becomes C3 A4, 0x81 becomes C2 81.
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x80 && b <= 0x9F && kCp1252High[b - 0x80] != 0)
            appendUtf8(out, kCp1252High[b - 0x80]);
        else
            appendUtf8(out, b);
    }
    return out;
}

std::string readCsvFile(const std::string& path) {
    // Without a slash, npos + 1 wraps to 0 and the whole path is the name.
    const std::string name = path.substr(path.find_last_of('/') + 1);
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        throw FileReadError(txFill(tx("Die Datei %1 kann nicht gelesen werden."), {name}));
    if (static_cast<std::size_t>(st.st_size) > kCsvMaxBytes)
        throw CsvError(1, tx("Die Datei ist zu groß."));
    std::ifstream in(path, std::ios::binary);
    std::string bytes;
    // The size from stat fixes how much is read. A file that has shrunk since then gives a short
    // read and ends in the error below, as does a failed open.
    bytes.resize(static_cast<std::size_t>(st.st_size));
    if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size())))
        throw FileReadError(txFill(tx("Die Datei %1 kann nicht gelesen werden."), {name}));
    return bytes;
}

CsvReader::CsvReader(std::string_view bytes, char separator, std::size_t maxFields)
    : separator_(separator), maxFields_(maxFields) {
    if (bytes.size() > kCsvMaxBytes) throw CsvError(1, tx("Die Datei ist zu groß."));
    // The mark has to go before the conversion, which would turn its three bytes into characters
    // of the first field.
    if (bytes.substr(0, kBom.size()) == kBom) bytes.remove_prefix(kBom.size());
    if (!isValidUtf8(bytes)) {
        // From here on bytes_ views this member instead of the caller's bytes, so converted_ must
        // not change while the reader lives.
        converted_ = windows1252ToUtf8(bytes);
        bytes = converted_;
    }
    bytes_ = bytes;
}

// Looks at pos_ without moving it; the caller makes sure pos_ is inside the input and advances by
// length, which is set only when the result is true. CRLF is one break of length 2, a lone CR one
// of length 1.
bool CsvReader::lineBreak(std::size_t& length) const {
    const char c = bytes_[pos_];
    if (c == '\n') {
        length = 1;
        return true;
    }
    if (c != '\r') return false;
    length = pos_ + 1 < bytes_.size() && bytes_[pos_ + 1] == '\n' ? 2 : 1;
    return true;
}

bool CsvReader::next(CsvRecord& record) {
    const std::size_t n = bytes_.size();
    std::size_t breakLength = 0;
    // Lines with nothing on them are no records.
    while (pos_ < n && lineBreak(breakLength)) {
        pos_ += breakLength;
        ++line_;
    }
    if (pos_ >= n) return false;
    record.line = line_;
    std::size_t count = 0;
    std::string spare;
    // The field being read: a kept one, or the spare for those beyond maxFields.
    const auto startField = [&]() -> std::string& {
        ++count;
        // count goes on growing for the column in messages, but surplus fields share one string,
        // so record.fields does not grow.
        if (count > maxFields_) {
            spare.clear();
            return spare;
        }
        if (record.fields.size() < count) record.fields.emplace_back();
        std::string& field = record.fields[count - 1];
        field.clear();
        return field;
    };
    const auto endField = [&](const std::string& field) {
        if (count > maxFields_ && !field.empty())
            throw CsvError(record.line, static_cast<int>(count),
                           txFill(tx("Neben der Tabelle steht \"%1\"."), {csvExcerpt(field)}));
    };
    for (;;) {
        std::string& field = startField();
        if (pos_ < n && bytes_[pos_] == '"') {
            // Quoted field: runs to the lone closing quote, line breaks included.
            const int openedOn = line_;
            ++pos_;
            bool closed = false;
            while (pos_ < n) {
                const char c = bytes_[pos_];
                if (c == '"') {
                    // A doubled quote stands for one, so "a""b" reads as a"b. A quote without a
                    // second one behind it closes the field.
                    if (pos_ + 1 < n && bytes_[pos_ + 1] == '"') {
                        field += '"';
                        pos_ += 2;
                        continue;
                    }
                    ++pos_;
                    closed = true;
                    break;
                }
                // CRLF is counted once, at its LF; a CR counts only when no LF follows. The break
                // itself stays in the field unchanged.
                if (c == '\n' || (c == '\r' && !(pos_ + 1 < n && bytes_[pos_ + 1] == '\n')))
                    ++line_;
                field += c;
                ++pos_;
            }
            // By now line_ has moved to the end of the input, so the message names the line where
            // the quote was opened.
            if (!closed)
                throw CsvError(openedOn, tx("Ein Anführungszeichen wird nicht geschlossen."));
            if (pos_ < n && bytes_[pos_] != separator_ && !lineBreak(breakLength))
                throw CsvError(line_,
                               tx("Nach dem schließenden Anführungszeichen folgt weiterer Text."));
        } else {
            const std::size_t start = pos_;
            while (pos_ < n && bytes_[pos_] != separator_ && bytes_[pos_] != '\n' &&
                   bytes_[pos_] != '\r') {
                if (bytes_[pos_] == '"')
                    throw CsvError(line_, tx("Ein Anführungszeichen steht mitten im Feld."));
                ++pos_;
            }
            field.assign(bytes_.substr(start, pos_ - start));
        }
        endField(field);
        if (pos_ < n && bytes_[pos_] == separator_) {
            // A separator is followed by another field even at the end of the input: "a;" goes
            // round once more and gets an empty second field.
            ++pos_;
            continue;
        }
        if (pos_ < n && lineBreak(breakLength)) {
            pos_ += breakLength;
            ++line_;
        }
        break;
    }
    // Cuts off strings left in record by a longer record before this one.
    record.fields.resize(std::min(count, maxFields_));
    return true;
}

std::vector<CsvRecord> readCsv(std::string_view bytes, char separator) {
    CsvReader reader(bytes, separator);
    std::vector<CsvRecord> records;
    CsvRecord record;
    while (reader.next(record)) records.push_back(record);
    return records;
}

char guessCsvSeparator(std::string_view bytes) {
    if (bytes.substr(0, kBom.size()) == kBom) bytes.remove_prefix(kBom.size());
    // Skips empty lines as next() does. With nothing else in the input this is npos, the loop does
    // not run and the result is ';'.
    std::size_t i = bytes.find_first_not_of("\r\n");
    std::array<std::size_t, 3> counts{};
    constexpr std::string_view kCandidates = ";,\t";
    bool quoted = false;
    for (; i < bytes.size(); ++i) {
        const char c = bytes[i];
        // A doubled quote flips this twice and so changes nothing; a line break inside quotes does
        // not end the scan.
        if (c == '"') quoted = !quoted;
        if (quoted) continue;
        if (c == '\n' || c == '\r') break;
        const auto k = kCandidates.find(c);
        if (k != std::string_view::npos) ++counts[k];
    }
    // Of equal counts max_element gives the first, so a tie follows the order of kCandidates: ';'
    // before ',' before tab.
    const auto most = std::max_element(counts.begin(), counts.end());
    return *most == 0 ? ';' : kCandidates[static_cast<std::size_t>(most - counts.begin())];
}

}  // namespace tz
