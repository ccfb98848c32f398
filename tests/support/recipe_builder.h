#pragma once
// Recipe grids from compact tables of rows, as the calculation reads them.
#include <string>
#include <vector>

#include "mix/recipe_grid.h"

namespace tz::test {

// One grid row; the numbers default to values that convert.
struct RecipeLine {
    std::string share, cost = "0", protein = "0", fat = "0", carbs = "0", bulk = "0", h2o = "0";
    std::string description = "", supplier = "", price = "1";
};

inline void putLine(RecipeGrid& g, int row, const RecipeLine& line) {
    g.setCell(ColShare, row, line.share);
    g.setCell(ColDescription, row, line.description);
    g.setCell(ColSupplier, row, line.supplier);
    g.setCell(ColCost, row, line.cost);
    g.setCell(ColPrice, row, line.price);
    g.setCell(ColProtein, row, line.protein);
    g.setCell(ColFat, row, line.fat);
    g.setCell(ColCarbs, row, line.carbs);
    g.setCell(ColBulk, row, line.bulk);
    g.setCell(ColH2o, row, line.h2o);
}

// The lines from row 1 on, then the empty input row, numbered.
inline RecipeGrid recipeOf(const std::vector<RecipeLine>& lines) {
    RecipeGrid g;
    g.writeHeader();
    g.setRowCount(static_cast<int>(lines.size()) + 2);
    int r = 1;
    for (const RecipeLine& line : lines) putLine(g, r++, line);
    g.renumberRows();
    return g;
}

}  // namespace tz::test
