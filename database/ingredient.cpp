#include "database/ingredient.h"

#include "platform/text.h"

namespace tz {

const std::array<const char*, IngredientRecord::kFieldCount> IngredientRecord::kInputLabels = {
    txMark("ID"),          txMark("Gruppe"),      txMark("Beschreibung"), txMark("Lieferant"),
    txMark("Preis/kg"),    txMark("Einsetzbar%"), txMark("Protein%"),     txMark("Fett%"),
    txMark("Kohlenhydr%"), txMark("Schüttgew."),  txMark("H2O-Löslich%")};

const std::array<const char*, IngredientRecord::kFieldCount> IngredientRecord::kElementNames = {
    "id",   "gruppe",     "beschreibung",         "lieferant", "preis", "einsetzbar", "protein",
    "fett", "kohlenhydr", "sch\xC3\xBCttgewicht", "h2o"};

}  // namespace tz
