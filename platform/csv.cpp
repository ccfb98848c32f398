#include "platform/csv.h"

#include <sys/stat.h>

#include <array>
#include <cstdint>
#include <fstream>

namespace tz {

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

bool needsQuotes(const std::string& field) {
    if (field.empty()) return false;
    if (field.front() == ' ' || field.back() == ' ' || field.front() == '\t' ||
        field.back() == '\t')
        return true;
    return field.find_first_of(";\"\r\n") != std::string::npos;
}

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

CsvError::CsvError(int line, const std::string& what)
    : FileReadError("CSV-Datei, Zeile " + std::to_string(line) + ": " + what), line_(line) {}

std::string writeCsv(const std::vector<CsvRow>& rows) {
    std::string out(kBom);
    for (const CsvRow& row : rows) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (i > 0) out += ';';
            const std::string& field = row[i];
            if (!needsQuotes(field)) {
                out += field;
                continue;
            }
            out += '"';
            for (char c : field) {
                if (c == '"') out += '"';
                out += c;
            }
            out += '"';
        }
        out += "\r\n";
    }
    return out;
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
        if (i + static_cast<std::size_t>(extra) >= bytes.size()) return false;
        for (int k = 1; k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(bytes[i + static_cast<std::size_t>(k)]);
            if ((c & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (c & 0x3F);
        }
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
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x80 && b <= 0x9F && kCp1252High[b - 0x80] != 0)
            appendUtf8(out, kCp1252High[b - 0x80]);
        else
            appendUtf8(out, b);
    }
    return out;
}

std::string readCsvFile(const std::string& path) {
    const std::string name = path.substr(path.find_last_of('/') + 1);
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        throw FileReadError("Die Datei " + name + " kann nicht gelesen werden.");
    if (static_cast<std::size_t>(st.st_size) > kCsvMaxBytes)
        throw CsvError(1, "Die Datei ist zu groß.");
    std::ifstream in(path, std::ios::binary);
    std::string bytes;
    bytes.resize(static_cast<std::size_t>(st.st_size));
    if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size())))
        throw FileReadError("Die Datei " + name + " kann nicht gelesen werden.");
    return bytes;
}

std::vector<CsvRecord> readCsv(std::string_view bytes) {
    if (bytes.size() > kCsvMaxBytes) throw CsvError(1, "Die Datei ist zu groß.");
    std::string converted;
    if (bytes.substr(0, kBom.size()) == kBom) bytes.remove_prefix(kBom.size());
    if (!isValidUtf8(bytes)) {
        converted = windows1252ToUtf8(bytes);
        bytes = converted;
    }

    std::vector<CsvRecord> records;
    CsvRecord record;
    std::string field;
    int line = 1;
    std::size_t i = 0;
    const std::size_t n = bytes.size();
    bool atRecordStart = true;
    const auto endRecord = [&] {
        record.fields.push_back(std::move(field));
        field.clear();
        // A line with nothing on it is no record.
        if (!(record.fields.size() == 1 && record.fields[0].empty()))
            records.push_back(std::move(record));
        record = CsvRecord{};
        atRecordStart = true;
    };
    const auto lineBreakAt = [&](std::size_t at) -> std::size_t {
        if (bytes[at] == '\n') return 1;
        if (bytes[at] == '\r') return at + 1 < n && bytes[at + 1] == '\n' ? 2 : 1;
        return 0;
    };
    while (i < n) {
        if (atRecordStart) {
            record.line = line;
            atRecordStart = false;
        }
        if (bytes[i] == '"' && field.empty()) {
            // Quoted field: runs to the lone closing quote, line breaks included.
            const int openedOn = line;
            ++i;
            bool closed = false;
            while (i < n) {
                if (bytes[i] == '"') {
                    if (i + 1 < n && bytes[i + 1] == '"') {
                        field += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                if (bytes[i] == '\n' || (bytes[i] == '\r' && !(i + 1 < n && bytes[i + 1] == '\n')))
                    ++line;
                field += bytes[i++];
            }
            if (!closed) throw CsvError(openedOn, "Ein Anführungszeichen wird nicht geschlossen.");
            if (i < n && bytes[i] != ';' && lineBreakAt(i) == 0)
                throw CsvError(line,
                               "Nach dem schließenden Anführungszeichen folgt weiterer Text.");
            if (i < n && bytes[i] == ';') {
                record.fields.push_back(std::move(field));
                field.clear();
                ++i;
            }
            continue;
        }
        if (bytes[i] == ';') {
            record.fields.push_back(std::move(field));
            field.clear();
            ++i;
            continue;
        }
        if (const std::size_t len = lineBreakAt(i); len > 0) {
            endRecord();
            i += len;
            ++line;
            continue;
        }
        if (bytes[i] == '"') throw CsvError(line, "Ein Anführungszeichen steht mitten im Feld.");
        field += bytes[i++];
    }
    if (!atRecordStart) endRecord();
    return records;
}

}  // namespace tz
