#pragma once
// The mix as the main window holds it: the recipe grid, the fields beside it,
// and what moves between them and a mix header, state or file.
#include <string>
#include <vector>

#include "database/ingredient.h"
#include "mix/mix_file.h"
#include "mix/mix_header.h"
#include "mix/mix_history.h"
#include "mix/recipe_grid.h"
#include "platform/controls.h"
#include "platform/locale.h"

namespace tz {

struct MixForm {
    RecipeGrid StringGrid1;
    RecipeGridCursor cursor;

    Edit edt_mixname;
    Edit edt_datum;
    Edit edt_eier{"0"};
    Edit edt_kilo{"1"};
    Memo Memo1;
    CheckBox chk_roll;

    // The fields beside the grid.
    MixHeader header() const;
    void showHeader(const MixHeader& header);
    // The whole mix, as undo and the recovery copy keep it.
    MixState state() const;
    // The mix as its file holds it: every row, the empty input row included.
    MixDocument document() const;
    // Shows a state; the selection stays on a row that exists.
    void showState(const MixState& state);
    // A loaded file's rows: those up to the last with content, then one empty input row.
    void showRows(const std::vector<RecipeRow>& rows);
    // Empties the recipe and resets the fields; the date becomes today.
    void clear(const std::string& today);
    // The cost cell of one row from its share and price. A share or price that
    // does not convert marks the cell and is thrown.
    void recomputeRowCost(int row, const Locale& locale);
    // The ingredient into the last row, which the next drawing pass follows with an empty one.
    void takeIngredient(const IngredientRecord& rec);
};

}  // namespace tz
