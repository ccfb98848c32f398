#include "formulation/problem.h"

namespace tz {

Candidate Candidate::fromRow(const RecipeRow& row) {
    Candidate c;
    c.description = row.cells[ColDescription];
    c.group = row.cells[ColGroup];
    c.supplier = row.cells[ColSupplier];
    c.price = row.cells[ColPrice];
    c.bulk = row.cells[ColBulk];
    c.nutrients = {row.cells[ColProtein], row.cells[ColFat], row.cells[ColCarbs],
                   row.cells[ColH2o]};
    return c;
}

Candidate Candidate::fromRecord(const IngredientRecord& rec) {
    Candidate c;
    c.description = rec[IngredientRecord::Beschreibung];
    c.group = rec[IngredientRecord::Gruppe];
    c.supplier = rec[IngredientRecord::Lieferant];
    c.price = rec[IngredientRecord::Preis];
    c.bulk = rec[IngredientRecord::Schuettgewicht];
    c.nutrients = {rec[IngredientRecord::Protein], rec[IngredientRecord::Fett],
                   rec[IngredientRecord::Kohlenhydr], rec[IngredientRecord::H2o]};
    c.upper = rec[IngredientRecord::Einsetzbar];
    return c;
}

std::string Candidate::name() const {
    return supplier.empty() ? description : description + " (" + supplier + ")";
}

}  // namespace tz
