#include "database/list_order.h"

#include <algorithm>
#include <array>

#include "platform/numbers.h"

namespace tz {

CompareKind columnKind(int column) {
    switch (column) {
        case 0:
        case 6:
        case 7:
        case 8:
        case 9:
            return CompareKind::WholeNumber;
        default:
            return CompareKind::Text;
    }
}

std::int32_t wholeNumberKey(std::string_view text) {
    // Sorting converts every cell of a column, so the usual cells take a short
    // way: up to nine plain digits, or a character no whole number holds (the
    // decimal comma of a percentage). Anything else goes the full way.
    std::uint32_t value = 0;  // wraps harmlessly on long texts, which go the full way
    bool plain = !text.empty() && text.size() <= 9;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            value = value * 10u + static_cast<std::uint32_t>(c - '0');
        } else if (c == ' ' || c == '\t' || c == '+' || c == '-') {
            plain = false;
        } else {
            return 0;
        }
    }
    return plain ? static_cast<std::int32_t>(value) : tryParseInt(text).value_or(0);
}

namespace {
unsigned char foldAscii(unsigned char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 'a' + 'A') : c;
}
}  // namespace

int compareText(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char x = foldAscii(static_cast<unsigned char>(a[i]));
        const unsigned char y = foldAscii(static_cast<unsigned char>(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

void ListSortState::columnClick(int column) {
    descending = (column == previousColumn) ? !descending : false;
    previousColumn = column;
    sortColumn = column;
}

int ListSortState::compare(const IngredientRecord& a, const IngredientRecord& b) const {
    const std::string* x = &a[sortColumn];
    const std::string* y = &b[sortColumn];
    if (descending) std::swap(x, y);
    if (columnKind(sortColumn) == CompareKind::WholeNumber) {
        // 64-bit difference: the 32-bit one overflows for keys of opposite sign.
        const std::int64_t d = std::int64_t{wholeNumberKey(*x)} - wholeNumberKey(*y);
        return d < 0 ? -1 : (d > 0 ? 1 : 0);
    }
    return compareText(*x, *y);
}

void ListSortState::sortRows(std::vector<std::size_t>& rows,
                             const std::vector<IngredientRecord>& records) const {
    sortRowsBy(rows, [&](std::size_t r) -> const IngredientRecord& { return records[r]; });
}

void ListSortState::sortNumbers(std::vector<std::uint64_t>& keys) const {
    // Keys arrive in place order, so a stable radix sort on the key half keeps
    // ties in place order, as sorting the whole packed values would. Bytes
    // that all keys share cost no pass, which makes the usual small
    // percentages a single pass.
    const std::size_t n = keys.size();
    if (n < 256) {
        std::sort(keys.begin(), keys.end());
        return;
    }
    std::array<std::array<std::size_t, 256>, 4> counts{};
    for (const std::uint64_t k : keys)
        for (int b = 0; b < 4; ++b)
            ++counts[static_cast<std::size_t>(b)][(k >> (32 + 8 * b)) & 0xFFu];
    scratchRadix_.resize(n);
    std::uint64_t* from = keys.data();
    std::uint64_t* to = scratchRadix_.data();
    for (int b = 0; b < 4; ++b) {
        auto& count = counts[static_cast<std::size_t>(b)];
        const int shift = 32 + 8 * b;
        if (count[(from[0] >> shift) & 0xFFu] == n) continue;
        std::size_t offset = 0;
        for (std::size_t& c : count) {
            const std::size_t here = c;
            c = offset;
            offset += here;
        }
        for (std::size_t i = 0; i < n; ++i) to[count[(from[i] >> shift) & 0xFFu]++] = from[i];
        std::swap(from, to);
    }
    if (from != keys.data()) std::copy(from, from + n, keys.data());
}

void ListSortState::sortTexts(std::vector<TextKey>& keys) const {
    // The place breaks ties, so std::sort gives the stable order.
    if (descending)
        std::sort(keys.begin(), keys.end(), [](const TextKey& a, const TextKey& b) {
            const int c = compareText(b.text, a.text);
            return c < 0 || (c == 0 && a.place < b.place);
        });
    else
        std::sort(keys.begin(), keys.end(), [](const TextKey& a, const TextKey& b) {
            const int c = compareText(a.text, b.text);
            return c < 0 || (c == 0 && a.place < b.place);
        });
}

}  // namespace tz
