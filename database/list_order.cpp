#include "database/list_order.h"

#include <algorithm>

#include "platform/numbers.h"

namespace tz {

CompareKind columnKind(int column) {
    switch (column) {
    case 0: case 6: case 7: case 8: case 9: return CompareKind::WholeNumber;
    default: return CompareKind::Text;
    }
}

std::int32_t wholeNumberKey(const std::string& text) {
    return tryParseInt(text).value_or(0);
}

namespace {
unsigned char foldAscii(unsigned char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 'a' + 'A') : c;
}
}  // namespace

int compareText(const std::string& a, const std::string& b) {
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

void ListSortState::sortNumbers(std::vector<std::size_t>& rows,
                                const std::vector<std::int32_t>& keys) const {
    if (descending)
        std::stable_sort(rows.begin(), rows.end(),
                         [&](std::size_t a, std::size_t b) { return keys[b] < keys[a]; });
    else
        std::stable_sort(rows.begin(), rows.end(),
                         [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
}

void ListSortState::sortTexts(std::vector<std::size_t>& rows,
                              const std::vector<std::string>& keys) const {
    if (descending)
        std::stable_sort(rows.begin(), rows.end(), [&](std::size_t a, std::size_t b) {
            return compareText(keys[b], keys[a]) < 0;
        });
    else
        std::stable_sort(rows.begin(), rows.end(), [&](std::size_t a, std::size_t b) {
            return compareText(keys[a], keys[b]) < 0;
        });
}

}  // namespace tz
