/*
 * Holds the recipe as rows of text and keeps two sizes apart: rowCount_ is how far the table
 * reaches, rows_ is what is stored and may be shorter or longer. Reads past the storage give empty
 * text, while writes go through ensureRow, which grows it. Deleting and moving shift whole stored
 * rows, cost error included, and then renumber column 0. Writing a cost cell clears its error, so
 * setCostError has to come after any write to that cell.
 */
#include "mix/recipe_grid.h"

#include <algorithm>
#include <stdexcept>

#include "platform/text.h"

namespace tz {

namespace {

// The columns that are not nutrients; the nutrient table fills in the rest.
struct PlainColumn {
    int column;
    const char* header;
    int width;
};
// Shown through tx(); the nutrients' short titles are looked up there as they are.
constexpr PlainColumn kPlainColumns[kRecipeColumnsBesideNutrients] = {
    {ColId, "ID", 20},
    {ColShare, txMark("Anteil%"), 43},
    {ColDescription, txMark("Beschreibung"), 171},
    {ColGroup, txMark("Gruppe"), 101},
    {ColSupplier, txMark("Lieferant"), 98},
    {ColCost, "€", 51},
    {ColPrice, "€/kg", 20},
    {ColBulk, txMark("Schütt"), 20}};

// Places one field of both tables, chosen by the member pointers, at each entry's own column. A
// column named in neither table would keep a null header or a width of 0.
template <class T>
constexpr std::array<T, RecipeGrid::kColumns> gridColumns(T PlainColumn::*plain,
                                                          T NutrientInfo::*nutrient) {
    std::array<T, RecipeGrid::kColumns> out{};
    for (const PlainColumn& c : kPlainColumns) out[static_cast<std::size_t>(c.column)] = c.*plain;
    for (const NutrientInfo& n : kNutrientTable)
        out[static_cast<std::size_t>(n.gridColumn)] = n.*nutrient;
    return out;
}

}  // namespace

const std::array<const char*, RecipeGrid::kColumns> RecipeGrid::kHeaders =
    gridColumns(&PlainColumn::header, &NutrientInfo::gridTitle);
const std::array<int, RecipeGrid::kColumns> RecipeGrid::kWidths =
    gridColumns(&PlainColumn::width, &NutrientInfo::gridWidth);

namespace {

const RecipeRow& emptyRow() {
    static const RecipeRow row;
    return row;
}

void checkColumn(int col) {
    if (col < 0 || col >= RecipeGrid::kColumns) throw std::out_of_range("grid column");
}

void checkRow(int row) {
    if (row < 0) throw std::out_of_range("grid row");
}

}  // namespace

RecipeGrid::RecipeGrid() : rows_(2) {}

void RecipeGrid::setRowCount(int count) {
    // Text beyond the new count stays stored, like text written there before growth.
    rowCount_ = std::max(count, 0);
}

const std::string& RecipeGrid::cell(int col, int row) const {
    checkColumn(col);
    return this->row(row).cells[static_cast<std::size_t>(col)];
}

void RecipeGrid::setCell(int col, int row, std::string text) {
    checkColumn(col);
    StoredRow& target = ensureRow(row);
    target.row.cells[static_cast<std::size_t>(col)] = std::move(text);
    if (col == ColCost) target.costError.clear();
}

void RecipeGrid::setCostError(int row, std::string message) {
    ensureRow(row).costError = std::move(message);
}

const std::string& RecipeGrid::costError(int row) const {
    checkRow(row);
    static const std::string none;
    if (static_cast<std::size_t>(row) >= rows_.size()) return none;
    return rows_[static_cast<std::size_t>(row)].costError;
}

const RecipeRow& RecipeGrid::row(int r) const {
    checkRow(r);
    if (static_cast<std::size_t>(r) >= rows_.size()) return emptyRow();
    return rows_[static_cast<std::size_t>(r)].row;
}

// Returns a copy, because the ensureRow call it is assigned through may reallocate rows_ and would
// leave a reference dangling. There is no row check here; r must not be negative.
RecipeGrid::StoredRow RecipeGrid::storedRow(int r) const {
    if (static_cast<std::size_t>(r) >= rows_.size()) return {};
    return rows_[static_cast<std::size_t>(r)];
}

RecipeGrid::StoredRow& RecipeGrid::ensureRow(int r) {
    checkRow(r);
    // Growth can move the rows in memory, so a reference obtained earlier from row() or cell()
    // must not be used after a write.
    if (static_cast<std::size_t>(r) >= rows_.size()) rows_.resize(static_cast<std::size_t>(r) + 1);
    return rows_[static_cast<std::size_t>(r)];
}

void RecipeGrid::writeHeader() {
    for (int c = 0; c < kColumns; ++c) setCell(c, 0, tx(kHeaders[static_cast<std::size_t>(c)]));
}

void RecipeGrid::renumberRows() {
    for (int r = 1; r < rowCount_; ++r) setCell(ColId, r, std::to_string(r));
}

bool RecipeGrid::applyTrailingRowRuleOnce() {
    bool appended = false;
    // Starts after ColId, since the row number is itself text and would make every row count as
    // filled. The last row is looked up anew for each column: with text in row 3 of 4, row 4 is
    // appended and the remaining columns test row 4, where text stored earlier can append again.
    for (int c = ColShare; c < kColumns; ++c) {
        if (rowCount_ < 1 || cell(c, rowCount_ - 1).empty()) continue;
        ++rowCount_;
        setCell(ColId, rowCount_ - 1, std::to_string(rowCount_ - 1));
        appended = true;
    }
    return appended;
}

void RecipeGrid::applyTrailingRowRule() {
    // Ends: stored rows are finite, and a row past them is empty.
    while (applyTrailingRowRuleOnce()) {
    }
}

void RecipeGrid::deleteRow(int n) {
    const int count = rowCount_;
    if (n <= 0 || count <= 2) return;
    if (n <= count - 2) {
        // Upward order reads each row before it is overwritten. With 5 rows and n = 2, rows 3 and
        // 4 move to 2 and 3, and row 4 is emptied below.
        for (int r = n + 1; r <= count - 1; ++r) ensureRow(r - 1) = storedRow(r);
    }
    // Rows past the count stay stored, so text left here would reappear once the table grows
    // again.
    ensureRow(count - 1) = StoredRow{};
    rowCount_ = count - 1;
    renumberRows();
}

void RecipeGrid::deleteAll() {
    // Same result as shifting rows 2..last up once per starting row: row 1 ends
    // up with what was the last row, the rows below are emptied.
    const int count = rowCount_;
    if (count < 3) return;
    ensureRow(1) = storedRow(count - 1);
    for (int r = 2; r < count; ++r) ensureRow(r) = StoredRow{};
    rowCount_ = 2;
    renumberRows();
}

void RecipeGrid::moveRow(int from, int to) {
    if (from >= 1 && to >= 1 && from < rowCount_ && to < rowCount_ && from != to) {
        // Rows within the count may not be stored yet, and the rotation needs real elements. This
        // must precede begin(), as growing invalidates iterators.
        ensureRow(rowCount_ - 1);
        const auto first = rows_.begin();
        // For rows A, B, C, D, moving 1 to 3 gives B, C, A, D, and moving 3 to 1 gives C, A, B, D.
        if (from < to)
            std::rotate(first + from, first + from + 1, first + to + 1);
        else
            std::rotate(first + to, first + from, first + from + 1);
    }
    // The numbers travelled with their rows and are put back in sequence; this also runs when the
    // move was refused.
    renumberRows();
}

}  // namespace tz
