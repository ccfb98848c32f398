#pragma once
// The mix as a 12-column text table. Row 0 is the header, column 0 the row
// numbers; the last row is always kept empty for new input.
#include <array>
#include <string>
#include <vector>

#include "platform/nutrients.h"

namespace tz {

enum RecipeColumn {
    ColId = 0,
    ColShare = 1,
    ColDescription = 2,
    ColGroup = 3,
    ColSupplier = 4,
    ColCost = 5,
    ColPrice = 6,
    ColProtein = 7,
    ColFat = 8,
    ColCarbs = 9,
    ColBulk = 10,
    ColH2o = 11
};

// The named columns before the nutrients and the bulk density; the nutrient
// table places its own columns (a further nutrient comes after "h20").
inline constexpr int kRecipeColumnsBesideNutrients = 8;

// The nutrient a grid column holds; -1 for any other column.
inline constexpr int nutrientInColumn(int column) {
    for (int k = 0; k < kNutrientCount; ++k)
        if (kNutrientTable[k].gridColumn == column) return k;
    return -1;
}

struct RecipeRow {
    static constexpr int kColumns = kRecipeColumnsBesideNutrients + kNutrientCount;
    std::array<std::string, kColumns> cells;
    bool operator==(const RecipeRow&) const = default;
};

class RecipeGrid {
public:
    static constexpr int kColumns = RecipeRow::kColumns;
    static const std::array<const char*, kColumns> kHeaders;
    static const std::array<int, kColumns> kWidths;

    RecipeGrid();  // 2 empty rows

    int rowCount() const { return rowCount_; }
    void setRowCount(int count);

    // Cells may be read and written beyond the row count; such text is kept and
    // shows once the row count grows past it.
    const std::string& cell(int col, int row) const;
    void setCell(int col, int row, std::string text);
    const RecipeRow& row(int r) const;

    // A failed cost computation leaves the cost cell's old text; the row keeps
    // the failure's message until its cost cell is written again. It travels
    // with the row when rows move.
    void setCostError(int row, std::string message);
    const std::string& costError(int row) const;

    void writeHeader();
    void renumberRows();
    // One application of the trailing-row rule (appends at most 11 rows).
    // Returns true when it appended.
    bool applyTrailingRowRuleOnce();
    // Repeats the rule until the last row is empty, as the redraws that follow growth do.
    void applyTrailingRowRule();

    // "Zeile löschen" for row n (no-op for n == 0 or rowCount <= 2).
    void deleteRow(int n);
    // "Alles löschen" on the table: header and one empty numbered row remain.
    void deleteAll();
    // Drag and drop: row from taken out and inserted at to; renumbered.
    void moveRow(int from, int to);

private:
    struct StoredRow {
        RecipeRow row;
        std::string costError;
    };
    StoredRow& ensureRow(int r);
    StoredRow storedRow(int r) const;
    std::vector<StoredRow> rows_;
    int rowCount_ = 2;
};

// The grid's current cell, the row being dragged (-1: none) and the row
// chosen for "Zeile löschen".
struct RecipeGridCursor {
    int gridCol = 1;
    int gridRow = 1;
    int FSourceRow = -1;
    int SelectedRowNumber = 0;
};

}  // namespace tz
