/*
 * Keeps whole-mix snapshots on two stacks with the shown state between them. Recording pushes the
 * old state onto the undo stack and drops the redo stack; undo and redo pass the shown state to
 * the opposite stack and take the top of their own. A running byte count follows each move, so
 * trimming need not measure both stacks again.
 */
#include "mix/mix_history.h"

#include <algorithm>

namespace tz {

namespace {

// A capacity above an empty string's means a heap block, counted with its terminator. If the
// inline capacity is 15, a text of capacity 20 adds 21 bytes to the object's size.
std::size_t textBytes(const std::string& s) {
    // Short texts live inside the string object itself.
    return sizeof(std::string) + (s.capacity() > std::string().capacity() ? s.capacity() + 1 : 0);
}

}  // namespace

std::size_t MixState::bytes() const {
    std::size_t n = sizeof(MixState);
    for (const RecipeRow& row : rows) {
        // textBytes counts each cell's string object, so the array is taken out here to avoid
        // counting it twice.
        n += sizeof(RecipeRow) - sizeof(row.cells);
        for (const std::string& cell : row.cells) n += textBytes(cell);
    }
    for (const std::string* s : {&name, &datum, &eier, &kilo})
        n += textBytes(*s) - sizeof(std::string);
    for (const std::string& line : remarks) n += textBytes(line);
    return n;
}

std::vector<RecipeRow> gridRows(const RecipeGrid& grid) {
    std::vector<RecipeRow> rows;
    rows.reserve(static_cast<std::size_t>(std::max(grid.rowCount() - 1, 0)));
    for (int r = 1; r < grid.rowCount(); ++r) rows.push_back(grid.row(r));
    return rows;
}

void restoreGridRows(RecipeGrid& grid, const std::vector<RecipeRow>& rows) {
    // One more for the header row: three saved rows give a row count of 4, and rows[0] goes to
    // grid row 1.
    const int count = static_cast<int>(rows.size()) + 1;
    for (int r = count; r < grid.rowCount(); ++r)
        for (int c = 0; c < RecipeGrid::kColumns; ++c) grid.setCell(c, r, {});
    grid.setRowCount(count);
    for (int r = 1; r < count; ++r) {
        const RecipeRow& row = rows[static_cast<std::size_t>(r - 1)];
        for (int c = 0; c < RecipeGrid::kColumns; ++c)
            if (grid.cell(c, r) != row.cells[static_cast<std::size_t>(c)])
                grid.setCell(c, r, row.cells[static_cast<std::size_t>(c)]);
    }
}

MixHistory::MixHistory(std::size_t maxSteps, std::size_t maxBytes)
    : maxSteps_(std::max<std::size_t>(maxSteps, 1)), maxBytes_(maxBytes) {}

void MixHistory::reset(MixState state) {
    undo_.clear();
    redo_.clear();
    heldBytes_ = 0;
    current_ = std::move(state);
    clean_ = current_;
    runKey_.clear();
}

bool MixHistory::record(MixState state, std::string_view runKey) {
    // Returning before redo_ is cleared keeps the redo steps when nothing changed.
    if (state == current_) return false;
    // The state before the run already lies on undo_, so extending replaces current_ alone: typing
    // "1" then "12" under one key is undone in one step.
    const bool extend = !runKey.empty() && runKey == runKey_ && !undo_.empty();
    for (const MixState& gone : redo_) heldBytes_ -= gone.bytes();
    redo_.clear();
    if (extend) {
        current_ = std::move(state);
        // A run that typed its way back leaves no step behind.
        if (undo_.back() == current_) {
            heldBytes_ -= undo_.back().bytes();
            undo_.pop_back();
            runKey_.clear();
        }
        return true;
    }
    // Measured before the move, which empties current_.
    heldBytes_ += current_.bytes();
    undo_.push_back(std::move(current_));
    current_ = std::move(state);
    runKey_ = runKey;
    trim();
    return true;
}

const MixState& MixHistory::undo() {
    if (undo_.empty()) return current_;
    heldBytes_ -= undo_.back().bytes();
    heldBytes_ += current_.bytes();
    redo_.push_back(std::move(current_));
    current_ = std::move(undo_.back());
    undo_.pop_back();
    // With the key kept, further typing would overwrite the restored state instead of starting a
    // step.
    runKey_.clear();
    return current_;
}

const MixState& MixHistory::redo() {
    if (redo_.empty()) return current_;
    heldBytes_ -= redo_.back().bytes();
    heldBytes_ += current_.bytes();
    undo_.push_back(std::move(current_));
    current_ = std::move(redo_.back());
    redo_.pop_back();
    runKey_.clear();
    return current_;
}

std::size_t MixHistory::bytes() const {
    return heldBytes_ + current_.bytes() + (clean_ ? clean_->bytes() : 0);
}

void MixHistory::trim() {
    // The byte budget stops at one step and maxSteps_ is at least 1, so the newest step survives.
    while (undo_.size() > maxSteps_ || (undo_.size() > 1 && bytes() > maxBytes_)) {
        heldBytes_ -= undo_.front().bytes();
        undo_.pop_front();
    }
}

}  // namespace tz
