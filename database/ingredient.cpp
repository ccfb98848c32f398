#include "database/ingredient.h"

namespace tz {

const std::array<const char*, IngredientRecord::kFieldCount> IngredientRecord::kInputLabels = {
    "ID",       "Gruppe", "Beschreibung", "Lieferant",  "Preis/kg",    "Einsetzbar%",
    "Protein%", "Fett%",  "Kohlenhydr%",  "Schüttgew.", "H2O-Löslich%"};

const std::array<const char*, IngredientRecord::kFieldCount> IngredientRecord::kElementNames = {
    "id",   "gruppe",     "beschreibung",         "lieferant", "preis", "einsetzbar", "protein",
    "fett", "kohlenhydr", "sch\xC3\xBCttgewicht", "h2o"};

}  // namespace tz
