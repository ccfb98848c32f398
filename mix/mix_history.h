#pragma once
// Undo and redo of the mix: snapshots of the recipe and the fields beside it.
// A run of keystrokes in one cell or field is one step. Memory is bounded by
// a step limit and a byte budget; the oldest steps go first.
#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mix/mix_header.h"
#include "mix/recipe_grid.h"

namespace tz {

// What undo restores: every grid row below the header, the input row included,
// and the fields of the main window that belong to the mix.
struct MixState : MixHeader {
    std::vector<RecipeRow> rows;

    bool operator==(const MixState&) const = default;
    // Memory held by this snapshot, strings' heap included.
    std::size_t bytes() const;
};

// The grid's rows 1.. into a snapshot, and back: restoring empties the rows the
// snapshot does not have, so no hidden text comes back when the grid grows.
std::vector<RecipeRow> gridRows(const RecipeGrid& grid);
void restoreGridRows(RecipeGrid& grid, const std::vector<RecipeRow>& rows);

class MixHistory {
public:
    // 100 steps, and never more than 64 MiB of snapshots (a huge mix keeps
    // fewer steps, but always the latest one).
    static constexpr std::size_t kMaxSteps = 100;
    static constexpr std::size_t kMaxBytes = std::size_t{64} << 20;

    explicit MixHistory(std::size_t maxSteps = kMaxSteps, std::size_t maxBytes = kMaxBytes);

    // Starts over from state: no steps, and state counts as unchanged.
    void reset(MixState state);
    // state after a change. A change with the same non-empty run key as the
    // step before extends that step. Returns false when nothing changed.
    bool record(MixState state, std::string_view runKey = {});
    // The next change starts a new step even with the same run key.
    void endRun() { runKey_.clear(); }

    bool canUndo() const { return !undo_.empty(); }
    bool canRedo() const { return !redo_.empty(); }
    // Step back or forward; returns the state to show.
    const MixState& undo();
    const MixState& redo();

    const MixState& current() const { return current_; }
    // The current state is what was last loaded, saved or cleared.
    void markClean() { clean_ = current_; }
    // True when the current state differs from the one last marked clean.
    bool changed() const { return changed(current_); }
    bool changed(const MixState& state) const { return !clean_ || !(*clean_ == state); }

    std::size_t undoSteps() const { return undo_.size(); }
    std::size_t redoSteps() const { return redo_.size(); }
    // Memory of all snapshots held, the current and the clean one included.
    std::size_t bytes() const;

private:
    void trim();

    std::size_t maxSteps_;
    std::size_t maxBytes_;
    std::deque<MixState> undo_;
    std::deque<MixState> redo_;
    MixState current_;
    std::optional<MixState> clean_;
    std::string runKey_;
    std::size_t heldBytes_ = 0;  // undo_ and redo_
};

}  // namespace tz
