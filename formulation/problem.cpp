/*
 * Copies recipe rows and database records into optimiser candidates and finds the egg field that
 * belongs to a nutrient. Every value stays the text it was; converting it, and refusing what does
 * not convert, is left to the Optimizer.
 */
#include "formulation/problem.h"

namespace tz {

Candidate Candidate::fromRow(const RecipeRow& row) {
    Candidate c;
    c.description = row.cells[ColDescription];
    c.group = row.cells[ColGroup];
    c.supplier = row.cells[ColSupplier];
    c.price = row.cells[ColPrice];
    c.bulk = row.cells[ColBulk];
    for (int k = 0; k < kNutrients; ++k)
        c.nutrients[static_cast<std::size_t>(k)] =
            row.cells[static_cast<std::size_t>(nutrientInfo(k).gridColumn)];
    return c;
}

// Minimum and fixed stay empty, so a record can cap its share but not force one.
Candidate Candidate::fromRecord(const IngredientRecord& rec) {
    Candidate c;
    c.description = rec[IngredientRecord::Beschreibung];
    c.group = rec[IngredientRecord::Gruppe];
    c.supplier = rec[IngredientRecord::Lieferant];
    c.price = rec[IngredientRecord::Preis];
    c.bulk = rec[IngredientRecord::Schuettgewicht];
    for (int k = 0; k < kNutrients; ++k)
        c.nutrients[static_cast<std::size_t>(k)] = rec[nutrientInfo(k).recordField];
    c.upper = rec[IngredientRecord::Einsetzbar];
    return c;
}

std::string* EggInput::grams(int nutrient) {
    if (nutrientInfo(nutrient).eggKey == nullptr) return nullptr;
    // In the order of the nutrient table.
    static constexpr std::string EggInput::*kNamed[] = {&EggInput::protein, &EggInput::fat,
                                                        &EggInput::carbs};
    if (nutrient < 3) return &(this->*kNamed[nutrient]);
    // Index 3, solubility, has no egg key and returned above, so the offset is 4: nutrient 4 is
    // further[0].
    return &further.at(static_cast<std::size_t>(nutrient - 4));
}

std::string Candidate::name() const {
    return supplier.empty() ? description : description + " (" + supplier + ")";
}

}  // namespace tz
