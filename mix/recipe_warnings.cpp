#include "mix/recipe_warnings.h"

#include <array>
#include <cmath>
#include <optional>

#include "platform/numbers.h"

namespace tz {

namespace {

std::string pairKey(std::string_view description, std::string_view supplier) {
    std::string key;
    key.reserve(description.size() + supplier.size() + 1);
    key.append(description);
    key.push_back('\x1f');  // no text of a record holds it
    key.append(supplier);
    return key;
}

// Against binary noise: 33,3 + 33,3 + 33,4 is 100 and no warning.
bool above(double value, double limit) {
    if (!std::isfinite(value) || !std::isfinite(limit)) return value > limit;
    return toShownPrecision(value) > toShownPrecision(limit);
}

}  // namespace

void UsableShares::build(const IngredientTable& table) {
    byKey_.clear();
    byKey_.reserve(table.size());
    for (std::size_t r = 0; r < table.size(); ++r)
        byKey_.try_emplace(pairKey(table.cell(r, IngredientRecord::Beschreibung),
                                   table.cell(r, IngredientRecord::Lieferant)),
                           table.cell(r, IngredientRecord::Einsetzbar));
}

const std::string* UsableShares::find(std::string_view description,
                                      std::string_view supplier) const {
    const auto found = byKey_.find(pairKey(description, supplier));
    return found == byKey_.end() ? nullptr : &found->second;
}

const std::string& RecipeWarnings::at(int col, int row) const {
    static const std::string none;
    const auto found = cells_.find({row, col});
    return found == cells_.end() ? none : found->second;
}

void RecipeWarnings::add(int col, int row, const std::string& text) {
    std::string& cell = cells_[{row, col}];
    if (!cell.empty()) cell += '\n';
    cell += text;
}

RecipeWarnings computeRecipeWarnings(const RecipeGrid& grid, const UsableShares& usable,
                                     const Locale& locale) {
    RecipeWarnings warnings;
    double sum = 0;
    bool sumKnown = true;
    for (int r = 1; r < grid.rowCount(); ++r) {
        const RecipeRow& row = grid.row(r);
        const std::string& shareText = row.cells[ColShare];
        if (shareText.empty()) continue;
        // A share that is no number is reported by the drawing pass itself.
        const std::optional<double> share = tryParseFloat(shareText, locale);
        if (share)
            sum += *share;
        else
            sumKnown = false;

        if (share && !row.cells[ColDescription].empty()) {
            const std::string* limitText =
                usable.find(row.cells[ColDescription], row.cells[ColSupplier]);
            const std::optional<double> limit =
                limitText ? tryParseFloat(*limitText, locale) : std::nullopt;
            if (limit && above(*share, *limit))
                warnings.add(ColShare, r,
                             "Der Anteil liegt über dem einsetzbaren Anteil von " + *limitText +
                                 " % laut Datenbank.");
        }
        if (row.cells[ColPrice].empty())
            warnings.add(ColPrice, r,
                         "Kein Preis: Die Zeile hat einen Anteil, aber keinen Preis je kg.");
        const std::array<int, 4> nutrients{ColProtein, ColFat, ColCarbs, ColH2o};
        bool anyNutrient = false;
        for (int c : nutrients)
            anyNutrient = anyNutrient || !row.cells[static_cast<std::size_t>(c)].empty();
        if (!anyNutrient)
            warnings.add(ColProtein, r,
                         "Keine Nährwerte: Die Zeile hat einen Anteil, aber keine Nährwerte.");
    }
    if (sumKnown && above(sum, 100)) {
        const std::string text = "Die Anteile ergeben zusammen " +
                                 (std::isfinite(sum) ? formatGeneral(toShownPrecision(sum), locale)
                                                     : std::string("über 100")) +
                                 " % und damit mehr als 100 %.";
        for (int r = 1; r < grid.rowCount(); ++r)
            if (!grid.cell(ColShare, r).empty()) warnings.add(ColShare, r, text);
    }
    return warnings;
}

}  // namespace tz
