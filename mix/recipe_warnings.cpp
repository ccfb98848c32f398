/*
 * Checks each recipe row that has a share against the ingredient index and for missing values, and
 * keeps the resulting texts by cell. The index comes from UsableShares::build; until that has run,
 * no limit is found. computeRecipeWarnings walks the grid once, files row warnings through add,
 * and only after the loop hands the sum warning to addToShares. That order matters, because
 * addToShares looks at which share cells already have a text.
 */
#include "mix/recipe_warnings.h"

#include <array>
#include <cmath>
#include <optional>

#include "platform/numbers.h"

namespace tz {

namespace {

// The separator keeps pairs apart that would otherwise join to the same text: "ab" with "c" and
// "a" with "bc" get different keys.
void buildPairKey(std::string& key, std::string_view description, std::string_view supplier) {
    key.clear();
    key.reserve(description.size() + supplier.size() + 1);
    key.append(description);
    key.push_back('\x1f');  // no text of a record holds it
    key.append(supplier);
}

std::string pairKey(std::string_view description, std::string_view supplier) {
    std::string key;
    buildPairKey(key, description, supplier);
    return key;
}

// Against binary noise: 33,3 + 33,3 + 33,4 is 100 and no warning.
bool above(double value, double limit) {
    // Infinity and NaN are compared unrounded: an infinite sum is above 100, while NaN is above
    // nothing and gives no warning.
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
    if (byKey_.empty()) return nullptr;
    // Each lookup overwrites key_, so calls on one object must not overlap between threads. The
    // pointer returned below leads into byKey_ and is invalid after the next build.
    buildPairKey(key_, description, supplier);
    const auto found = byKey_.find(key_);
    return found == byKey_.end() ? nullptr : &found->second;
}

const std::string& RecipeWarnings::at(int col, int row) const {
    static const std::string none;
    const auto found = cells_.find({row, col});
    // A text of the cell's own already contains the shared line where one was due, so it is
    // returned alone.
    if (found != cells_.end()) return found->second;
    // shared_ reaches only to the last marked row, hence the bounds test before indexing.
    const bool shared = col == ColShare && row >= 0 &&
                        static_cast<std::size_t>(row) < shared_.size() &&
                        shared_[static_cast<std::size_t>(row)];
    return shared ? sharedText_ : none;
}

void RecipeWarnings::addToShares(const std::vector<int>& rows, std::string text) {
    sharedText_ = std::move(text);
    // Rows ascend, so the last one sets the length: rows 1, 3 and 4 need five flags, 0 to 4.
    if (!rows.empty()) shared_.assign(static_cast<std::size_t>(rows.back()) + 1, false);
    for (int r : rows) {
        // A share cell with a warning of its own takes the line there.
        const auto own = cells_.find({r, ColShare});
        if (own != cells_.end()) {
            own->second += '\n';
            own->second += sharedText_;
        } else {
            shared_[static_cast<std::size_t>(r)] = true;
            // Cells with a text of their own are not counted here, since size() already counts
            // them through cells_.
            ++sharedRows_;
        }
    }
}

void RecipeWarnings::add(int col, int row, const std::string& text) {
    std::string& cell = cells_[{row, col}];
    if (!cell.empty()) cell += '\n';
    cell += text;
}

RecipeWarnings computeRecipeWarnings(const RecipeGrid& grid, const UsableShares& usable,
                                     const Locale& locale, std::optional<double> shareSum) {
    RecipeWarnings warnings;
    // With the sum given, a share is parsed only for a row the database limits.
    const bool sumGiven = shareSum.has_value();
    double sum = shareSum.value_or(0);
    // One share that cannot be parsed makes the sum unknown and suppresses the sum warning; a sum
    // given by the caller counts as known.
    bool sumKnown = true;
    std::vector<int> shareRows;
    shareRows.reserve(static_cast<std::size_t>(grid.rowCount()));
    for (int r = 1; r < grid.rowCount(); ++r) {
        const RecipeRow& row = grid.row(r);
        const std::string& shareText = row.cells[ColShare];
        // A row without a share gets no warning at all, not even for a missing price.
        if (shareText.empty()) continue;
        shareRows.push_back(r);
        // A share that is no number is reported by the drawing pass itself.
        std::optional<double> share;
        if (!sumGiven) {
            share = tryParseFloat(shareText, locale);
            if (share)
                sum += *share;
            else
                sumKnown = false;
        }

        const std::string* limitText =
            row.cells[ColDescription].empty()
                ? nullptr
                : usable.find(row.cells[ColDescription], row.cells[ColSupplier]);
        if (limitText != nullptr) {
            if (sumGiven) share = tryParseFloat(shareText, locale);
            // A database limit that does not parse as a number sets no limit.
            const std::optional<double> limit = tryParseFloat(*limitText, locale);
            if (share && limit && above(*share, *limit))
                warnings.add(ColShare, r,
                             txFill(tx("Der Anteil liegt über dem einsetzbaren Anteil von %1 % "
                                       "laut Datenbank."),
                                    {*limitText}));
        }
        if (row.cells[ColPrice].empty())
            warnings.add(ColPrice, r,
                         tx("Kein Preis: Die Zeile hat einen Anteil, aber keinen Preis je kg."));
        bool anyNutrient = false;
        for (const NutrientInfo& n : kNutrientTable)
            anyNutrient = anyNutrient || !row.cells[static_cast<std::size_t>(n.gridColumn)].empty();
        // One filled nutrient cell is enough to avoid this warning, which is attached to the
        // protein cell for the whole row.
        if (!anyNutrient)
            warnings.add(ColProtein, r,
                         tx("Keine Nährwerte: Die Zeile hat einen Anteil, aber keine Nährwerte."));
    }
    // A sum that rounds to exactly 100 passes. An infinite sum gets a text without the figure.
    if (sumKnown && above(sum, 100)) {
        warnings.addToShares(
            shareRows,
            std::isfinite(sum)
                ? txFill(tx("Die Anteile ergeben zusammen %1 % und damit mehr als 100 %."),
                         {formatGeneral(toShownPrecision(sum), locale)})
                : std::string(
                      tx("Die Anteile ergeben zusammen über 100 % und damit mehr als 100 %.")));
    }
    return warnings;
}

}  // namespace tz
