#pragma once
// The database editor's record list: the database it shows, the order of its
// rows, the one selected row and the id counter.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "database/ingredient.h"
#include "database/list_order.h"

namespace tz {

// What the editor shares with the main window's picker.
struct EditorLink {
    // A file opened through "Laden"; empty while the editor works on the current database.
    std::string opened;
    bool lstchange = false;  // the editor's change flag
};

class EditorList {
public:
    // Records are kept where they were read or added; the rows show them in
    // the list's own order, which sorting and deleting change without moving
    // records. Records are put into list order only for saving.
    const IngredientDatabase& database() const { return database_; }

    int rowCount() const { return static_cast<int>(rows_.size()); }
    const IngredientRecord& row(int i) const {
        return database_.records[rows_[static_cast<std::size_t>(i)]];
    }
    // "Anzahl Datensätze: " and the number of rows.
    std::string countText() const;

    void setDate(std::string date) { database_.date = std::move(date); }
    void setGroups(std::vector<std::string> lines) { database_.groups = std::move(lines); }
    void setIdmax(std::int32_t idmax) { database_.idmax = idmax; }
    // Advances the id counter and hands out its new value; ids are never given back.
    std::int32_t newId();

    // The list shows these records in this order, none selected.
    void replaceRecords(std::vector<IngredientRecord> records);
    // No rows, none selected, the counter back at 0; the groups stay.
    void clear();
    // Appends each record under the next id; order and selection stay.
    void appendWithNewIds(std::vector<IngredientRecord> records);
    // Overwrites the selected row, or appends record as a new selected last row.
    // Returns the appended row, -1 after an overwrite.
    int apply(IngredientRecord record);
    // Removes the selected row; the row that moves up into its place becomes
    // selected, none after the last. False when no row was selected.
    bool removeSelected();
    // A column click in this list: updates the shared sort state and sorts the
    // rows by it; the selected record stays selected in its new place.
    void sort(ListSortState& order, int column);

    // The selected row, -1 for none.
    int selected() const { return selected_; }
    // False (and nothing changes) for a row the list does not have.
    bool select(int row);
    void deselect() { selected_ = -1; }

    // The database with its records in list order, as a file is written.
    const IngredientDatabase& storeInListOrder();

private:
    IngredientDatabase database_;
    std::vector<std::size_t> rows_;  // list position -> index into database_.records
    int selected_ = -1;
};

}  // namespace tz
