#pragma once
// Column ordering shared by the editor's and the picker's ingredient lists.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "database/ingredient.h"

namespace tz {

enum class CompareKind { WholeNumber, Text };

// Both lists have the same eleven columns and kinds.
CompareKind columnKind(int column);

// A whole-number cell: a signed 32-bit integer with optional blanks and sign,
// anything else counts as 0.
std::int32_t wholeNumberKey(const std::string& text);

// Text order: only a–z fold to A–Z, every other byte compares by its code.
int compareText(const std::string& a, const std::string& b);

// One sort state for both lists, alive for the whole program run.
class ListSortState {
public:
    int sortColumn = 0;
    int previousColumn = 0;
    bool descending = false;

    // Updates the state for a click on column c; the caller then sorts its list.
    void columnClick(int column);

    // <0, 0, >0 for two records under the current column and direction.
    int compare(const IngredientRecord& a, const IngredientRecord& b) const;

    // Stable sort of row indices into records by the current state. Keys are
    // taken once per row so that large lists sort in n log n compares of
    // precomputed keys.
    void sortRows(std::vector<std::size_t>& rows,
                  const std::vector<IngredientRecord>& records) const;
    // Same, for rows whose records are reached through a getter.
    template <class RecordAt>
    void sortRowsBy(std::vector<std::size_t>& rows, RecordAt recordAt) const;

private:
    void sortNumbers(std::vector<std::size_t>& rows, const std::vector<std::int32_t>& keys) const;
    void sortTexts(std::vector<std::size_t>& rows, const std::vector<std::string>& keys) const;
};

template <class RecordAt>
void ListSortState::sortRowsBy(std::vector<std::size_t>& rows, RecordAt recordAt) const {
    // Keys are indexed by row number, so the key vector spans the largest row.
    std::size_t size = 0;
    for (std::size_t r : rows) size = std::max(size, r + 1);
    if (columnKind(sortColumn) == CompareKind::WholeNumber) {
        std::vector<std::int32_t> keys(size);
        for (std::size_t r : rows) keys[r] = wholeNumberKey(recordAt(r)[sortColumn]);
        sortNumbers(rows, keys);
    } else {
        std::vector<std::string> keys(size);
        for (std::size_t r : rows) keys[r] = recordAt(r)[sortColumn];
        sortTexts(rows, keys);
    }
}

}  // namespace tz
