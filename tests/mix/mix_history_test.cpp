/*
 * Drives MixHistory through reset, record, undo and redo, using small states that differ only in
 * name, so each expected step can be read off a string. A record may carry a key, and consecutive
 * records under the same key merge into one step. Two limits are exercised, a step count and a
 * byte budget, and both drop the oldest steps first. The last test moves rows between a RecipeGrid
 * and the row list a state holds.
 */
#include "mix/mix_history.h"

#include <gtest/gtest.h>

#include <string>

namespace tz {
namespace {

// The single empty row is the same in each state, so two states compare equal exactly when their
// names match.
MixState withName(const std::string& name) {
    MixState s;
    s.name = name;
    s.rows.resize(1);
    return s;
}

TEST(MixHistory, UndoAndRedoWalkTheRecordedStates) {
    MixHistory h;
    h.reset(withName("a"));
    EXPECT_FALSE(h.canUndo());
    EXPECT_TRUE(h.record(withName("b")));
    EXPECT_TRUE(h.record(withName("c")));
    EXPECT_FALSE(h.record(withName("c")));  // nothing changed, no step
    EXPECT_EQ(h.undoSteps(), 2u);
    EXPECT_EQ(h.undo().name, "b");
    EXPECT_EQ(h.undo().name, "a");
    EXPECT_FALSE(h.canUndo());
    EXPECT_EQ(h.redo().name, "b");
    EXPECT_EQ(h.redo().name, "c");
    EXPECT_FALSE(h.canRedo());
    // A new change after an undo drops what could be redone.
    h.undo();
    // The undo above went back to "b", so "x" replaces "c" as its successor and the next undo
    // returns "b".
    h.record(withName("x"));
    EXPECT_FALSE(h.canRedo());
    EXPECT_EQ(h.undo().name, "b");
}

TEST(MixHistory, ARunOfKeystrokesIsOneStepUntilItEnds) {
    MixHistory h;
    h.reset(withName(""));
    // The three records share a key and collapse into one step whose undo target is still the
    // empty name from reset.
    for (const char* text : {"B", "Bo", "Boi"}) h.record(withName(text), "edt_mixname");
    EXPECT_EQ(h.undoSteps(), 1u);
    // Another cell, an explicit end or an undo each start a new step.
    h.record(withName("Boi!"), "cell 1,1");
    EXPECT_EQ(h.undoSteps(), 2u);
    h.endRun();
    h.record(withName("Boi!?"), "cell 1,1");
    EXPECT_EQ(h.undoSteps(), 3u);
    EXPECT_EQ(h.undo().name, "Boi!");
    // Same key as before, but the undo ended the run. Two steps were left after it, so a merge
    // would give 2 here instead of 3.
    h.record(withName("Boi!x"), "cell 1,1");
    EXPECT_EQ(h.undoSteps(), 3u);
    // Steps without a key never merge.
    h.record(withName("1"));
    h.record(withName("2"));
    EXPECT_EQ(h.undoSteps(), 5u);
}

TEST(MixHistory, ARunTypedBackToWhereItStartedLeavesNoStep) {
    MixHistory h;
    h.reset(withName("a"));
    h.record(withName("ab"), "edt_mixname");
    // The run is back at the state it began from. Keeping its step would leave an undo that
    // changes nothing.
    h.record(withName("a"), "edt_mixname");
    EXPECT_FALSE(h.canUndo());
    EXPECT_FALSE(h.changed());
}

TEST(MixHistory, ChangedComparesWithTheStateLastMarkedClean) {
    MixHistory h;
    h.reset(withName("a"));
    EXPECT_FALSE(h.changed());
    h.record(withName("b"));
    EXPECT_TRUE(h.changed());
    h.undo();
    EXPECT_FALSE(h.changed());  // back where the mix was loaded
    h.redo();
    // The comparison point moves from "a" to "b", so the undo below, which led back to a clean
    // state before, now counts as a change.
    h.markClean();
    EXPECT_FALSE(h.changed());
    h.undo();
    EXPECT_TRUE(h.changed());
}

TEST(MixHistory, KeepsAtMostTheStepLimitDroppingTheOldest) {
    MixHistory h;
    h.reset(withName("0"));
    for (int i = 1; i <= 250; ++i) h.record(withName(std::to_string(i)));
    EXPECT_EQ(h.undoSteps(), MixHistory::kMaxSteps);
    while (h.canUndo()) h.undo();
    // Of 250 steps the newest 100 survive, so the oldest reachable state is 250 - 100 = 150. The
    // undone steps are all still there to redo.
    EXPECT_EQ(h.current().name, "150");
    EXPECT_EQ(h.redoSteps(), MixHistory::kMaxSteps);
}

TEST(MixHistory, AByteBudgetBoundsMemoryButKeepsTheLatestStep) {
    MixState big = withName("");
    big.rows.resize(1000);
    for (RecipeRow& row : big.rows) row.cells[ColDescription] = std::string(100, 'x');
    const std::size_t one = big.bytes();
    EXPECT_GT(one, 1000u * 100u);

    MixHistory h(100, 5 * one);
    h.reset(big);
    for (int i = 0; i < 20; ++i) {
        big.name = std::to_string(i);
        h.record(big);
        // The tenth of a state is leeway, since the growing name makes the recorded states differ
        // slightly in size from the one measured.
        EXPECT_LE(h.bytes(), 5 * one + one / 10) << i;
    }
    EXPECT_GE(h.undoSteps(), 1u);
    EXPECT_LE(h.undoSteps(), 3u);
    // Tiny budget: the latest step still undoes.
    MixHistory tiny(100, 1);
    tiny.reset(withName("a"));
    tiny.record(withName("b"));
    tiny.record(withName("c"));
    // One byte is less than any state needs, yet one step is kept: "a" is dropped and undo still
    // reaches "b".
    EXPECT_EQ(tiny.undoSteps(), 1u);
    EXPECT_EQ(tiny.undo().name, "b");
}

TEST(MixHistory, RestoringRowsEmptiesTheRowsTheStateDoesNotHave) {
    RecipeGrid grid;
    grid.writeHeader();
    grid.setRowCount(4);
    for (int r = 1; r <= 3; ++r) grid.setCell(ColDescription, r, "Zutat " + std::to_string(r));
    grid.renumberRows();
    const std::vector<RecipeRow> three = gridRows(grid);
    ASSERT_EQ(three.size(), 3u);

    RecipeGrid other;
    other.writeHeader();
    restoreGridRows(other, three);
    EXPECT_EQ(other.rowCount(), 4);
    EXPECT_EQ(gridRows(other), three);

    // Row 0 is the header, so one restored row makes a row count of 2 and the header text has to
    // survive.
    restoreGridRows(grid, {RecipeRow{}});
    EXPECT_EQ(grid.rowCount(), 2);
    EXPECT_EQ(grid.cell(ColDescription, 0), "Beschreibung");
    // No hidden text comes back when the grid grows again.
    grid.setRowCount(4);
    for (int r = 1; r < 4; ++r) EXPECT_EQ(grid.cell(ColDescription, r), "") << r;
}

}  // namespace
}  // namespace tz
