#pragma once
// Catalogue files made in the test, to show a chosen translation.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace tz::test {

using MoEntries = std::vector<std::pair<std::string, std::string>>;

inline void putWord(std::string& bytes, std::size_t at, std::uint32_t value, bool bigEndian) {
    for (std::size_t i = 0; i < 4; ++i) {
        const std::size_t shift = 8 * (bigEndian ? 3 - i : i);
        bytes[at + i] = static_cast<char>((value >> shift) & 0xff);
    }
}

// A .mo file as msgfmt lays it out: header words, the two tables, the texts
// each followed by a NUL, no hash table.
inline std::string moOf(const MoEntries& entries, bool bigEndian = false,
                        std::uint32_t revision = 0) {
    const std::size_t count = entries.size();
    const std::size_t originals = 28;
    const std::size_t translations = originals + 8 * count;
    std::string bytes(translations + 8 * count, '\0');
    putWord(bytes, 0, 0x950412de, bigEndian);
    putWord(bytes, 4, revision, bigEndian);
    putWord(bytes, 8, static_cast<std::uint32_t>(count), bigEndian);
    putWord(bytes, 12, static_cast<std::uint32_t>(originals), bigEndian);
    putWord(bytes, 16, static_cast<std::uint32_t>(translations), bigEndian);
    for (int table = 0; table < 2; ++table) {
        for (std::size_t i = 0; i < count; ++i) {
            const std::string& text = table == 0 ? entries[i].first : entries[i].second;
            const std::size_t entry = (table == 0 ? originals : translations) + 8 * i;
            putWord(bytes, entry, static_cast<std::uint32_t>(text.size()), bigEndian);
            putWord(bytes, entry + 4, static_cast<std::uint32_t>(bytes.size()), bigEndian);
            bytes += text;
            bytes += '\0';
        }
    }
    return bytes;
}

}  // namespace tz::test
