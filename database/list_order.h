#pragma once
// Column ordering shared by the editor's and the picker's ingredient lists.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "database/ingredient.h"
#include "platform/controls.h"

namespace tz {

inline constexpr Rgb kListStripe = rgb(203, 203, 203);

// Both lists are white with every second row grey.
constexpr Rgb listRowColour(std::size_t row) {
    return row % 2 != 0 ? kListStripe : rgb(255, 255, 255);
}

enum class CompareKind { WholeNumber, Text };

// Both lists have the same eleven columns and kinds.
CompareKind columnKind(int column);

// A whole-number cell: a signed 32-bit integer with optional blanks and sign,
// anything else counts as 0.
std::int32_t wholeNumberKey(std::string_view text);

// Text order: only a–z fold to A–Z, every other byte compares by its code.
int compareText(std::string_view a, std::string_view b);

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
    // taken once per row, and each carries its row's place so that ties keep
    // their order; only keys and indices move, never the records.
    void sortRows(std::vector<std::size_t>& rows,
                  const std::vector<IngredientRecord>& records) const;
    // Same, for rows whose records are reached through a getter.
    template <class RecordAt>
    void sortRowsBy(std::vector<std::size_t>& rows, RecordAt recordAt) const;

    // A number key with its place: sorting these as plain integers gives the
    // stable order of either direction.
    static std::uint64_t packNumber(std::int32_t key, std::uint32_t place, bool descending) {
        std::uint32_t biased = static_cast<std::uint32_t>(key) ^ 0x80000000u;
        if (descending) biased = ~biased;
        return (std::uint64_t{biased} << 32) | place;
    }
    struct TextKey {
        std::string_view text;
        std::uint32_t place;
    };

private:
    void sortNumbers(std::vector<std::uint64_t>& keys) const;
    void sortTexts(std::vector<TextKey>& keys) const;

    mutable std::vector<std::size_t> scratchRows_;
    mutable std::vector<std::uint64_t> scratchNumbers_;
    mutable std::vector<std::uint64_t> scratchRadix_;
    mutable std::vector<TextKey> scratchTexts_;
};

template <class RecordAt>
void ListSortState::sortRowsBy(std::vector<std::size_t>& rows, RecordAt recordAt) const {
    // Text keys are views into what the getter returns, so it must hand out
    // references or views, never a string that dies with the expression.
    static_assert(!std::is_same_v<decltype(recordAt(std::size_t{})[0]), std::string>,
                  "recordAt must give texts that outlive the sort");
    const std::size_t n = rows.size();
    // The scratch vectors live with the state, so repeated clicks on a large
    // list reuse their memory instead of faulting in fresh pages.
    scratchRows_.assign(rows.begin(), rows.end());
    if (columnKind(sortColumn) == CompareKind::WholeNumber) {
        std::vector<std::uint64_t>& keys = scratchNumbers_;
        keys.resize(n);
        for (std::size_t i = 0; i < n; ++i)
            keys[i] = packNumber(wholeNumberKey(recordAt(rows[i])[sortColumn]),
                                 static_cast<std::uint32_t>(i), descending);
        sortNumbers(keys);
        for (std::size_t i = 0; i < n; ++i) rows[i] = scratchRows_[keys[i] & 0xFFFFFFFFu];
    } else {
        // Views into the records: nothing is copied, the records outlive the sort.
        std::vector<TextKey>& keys = scratchTexts_;
        keys.resize(n);
        for (std::size_t i = 0; i < n; ++i)
            keys[i] = TextKey{recordAt(rows[i])[sortColumn], static_cast<std::uint32_t>(i)};
        sortTexts(keys);
        for (std::size_t i = 0; i < n; ++i) rows[i] = scratchRows_[keys[i].place];
        keys.clear();  // no views left behind
    }
}

}  // namespace tz
