#include "database/ingredient.h"

namespace tz {

const std::array<const char*, IngredientRecord::kFieldCount> IngredientRecord::kElementNames = {
    "id",   "gruppe",     "beschreibung",         "lieferant", "preis", "einsetzbar", "protein",
    "fett", "kohlenhydr", "sch\xC3\xBCttgewicht", "h2o"};

}  // namespace tz
