/*
 * Keeps the records apart from the order in which they are shown: rows_[i] is the index in
 * database_.records of the record in list row i, and selected_ is a list row, or -1 for none.
 * Sorting rearranges rows_ alone, while storeInListOrder() moves the records themselves into that
 * order. Every change must leave rows_ holding each record index exactly once.
 */
#include "database/editor_list.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "platform/text.h"

namespace tz {

std::string EditorList::countText() const {
    return tx("Anzahl Datensätze: ") + std::to_string(rows_.size());
}

// Counts up before returning, so the first id after clear() is 1.
std::int32_t EditorList::newId() {
    // The counter wraps at the end of its range instead of overflowing.
    database_.idmax = static_cast<std::int32_t>(static_cast<std::uint32_t>(database_.idmax) + 1u);
    return database_.idmax;
}

void EditorList::replaceRecords(std::vector<IngredientRecord> records) {
    database_.records = std::move(records);
    rows_.resize(database_.records.size());
    std::iota(rows_.begin(), rows_.end(), std::size_t{0});
    selected_ = -1;
}

void EditorList::clear() {
    replaceRecords({});
    database_.idmax = 0;
}

void EditorList::appendWithNewIds(std::vector<IngredientRecord> records) {
    database_.records.reserve(database_.records.size() + records.size());
    rows_.reserve(rows_.size() + records.size());
    for (IngredientRecord& record : records) {
        record[IngredientRecord::Id] = std::to_string(newId());
        database_.records.push_back(std::move(record));
        rows_.push_back(database_.records.size() - 1);
    }
}

// Overwrites the selected record and returns -1, or appends, selects the new row and returns it:
// with 5 rows and no selection the result is 5.
int EditorList::apply(IngredientRecord record) {
    if (selected_ >= 0) {
        database_.records[rows_[static_cast<std::size_t>(selected_)]] = std::move(record);
        return -1;
    }
    database_.records.push_back(std::move(record));
    rows_.push_back(database_.records.size() - 1);
    selected_ = rowCount() - 1;
    return selected_;
}

// With rows_ {2, 0, 3, 1} and row 1 selected, record 0 goes, record 3 takes its place and rows_
// becomes {2, 0, 1}. Row 1 stays selected and now shows the next record; if the last row was
// removed, nothing is selected.
bool EditorList::removeSelected() {
    if (selected_ < 0) return false;
    const int row = selected_;
    const std::size_t gone = rows_[static_cast<std::size_t>(row)];
    rows_.erase(rows_.begin() + row);
    // The last record takes the freed place, so no other record moves.
    const std::size_t last = database_.records.size() - 1;
    if (gone != last) {
        database_.records[gone] = std::move(database_.records[last]);
        *std::find(rows_.begin(), rows_.end(), last) = gone;
    }
    database_.records.pop_back();
    if (!select(row)) deselect();
    return true;
}

void EditorList::sort(ListSortState& order, int column) {
    if (column < 0 || column >= IngredientRecord::kFieldCount) return;
    order.columnClick(column);
    // Sorting changes row numbers but not record indexes, so the selection is remembered by index
    // and looked up again.
    const std::size_t selected =
        selected_ >= 0 ? rows_[static_cast<std::size_t>(selected_)] : SIZE_MAX;
    order.sortRows(rows_, database_.records);
    if (selected != SIZE_MAX)
        selected_ =
            static_cast<int>(std::find(rows_.begin(), rows_.end(), selected) - rows_.begin());
}

bool EditorList::select(int row) {
    if (row < 0 || row >= rowCount()) return false;
    selected_ = row;
    return true;
}

const IngredientDatabase& EditorList::storeInListOrder() {
    bool inOrder = true;
    for (std::size_t i = 0; i < rows_.size() && inOrder; ++i) inOrder = rows_[i] == i;
    if (!inOrder) {
        std::vector<IngredientRecord> ordered;
        ordered.reserve(rows_.size());
        // Each index occurs once, so no record is moved from twice. selected_ stays right because
        // the visible order does not change.
        for (std::size_t i : rows_) ordered.push_back(std::move(database_.records[i]));
        database_.records = std::move(ordered);
        std::iota(rows_.begin(), rows_.end(), std::size_t{0});
    }
    return database_;
}

}  // namespace tz
