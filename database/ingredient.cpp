/*
 * Builds the per-field name arrays of IngredientRecord from two tables, one for the plain fields
 * and one for the nutrients. recordFields picks one text column from each table and stores the
 * texts by field number, so the arrays can be indexed like a record's fields.
 */
#include "database/ingredient.h"

#include "platform/text.h"

namespace tz {

namespace {

// The fields that are no nutrient, with their names in each place.
struct PlainField {
    int field;
    const char* element;
    const char* inputLabel;
    const char* csvTitle;
    const char* csvTitleEnglish;
    const char* listTitle;
};
using F = IngredientRecord::Field;
// The array size is fixed, so a missing row would compile as field 0 with null texts and, coming
// after the ID row, overwrite the ID entry with null.
constexpr PlainField kPlainFields[kRecordFieldsBesideNutrients] = {
    {F::Id, "id", txMark("ID"), "ID", "ID", txMark("ID")},
    {F::Gruppe, "gruppe", txMark("Gruppe"), "Gruppe", "Group", txMark("Gruppe")},
    {F::Beschreibung, "beschreibung", txMark("Beschreibung"), "Beschreibung", "Description",
     txMark("Beschreibung")},
    {F::Lieferant, "lieferant", txMark("Lieferant"), "Lieferant", "Supplier", txMark("Lieferant")},
    {F::Preis, "preis", txMark("Preis/kg"), "€ / kg", "€ / kg", txMark("€ / kg")},
    {F::Einsetzbar, "einsetzbar", txMark("Einsetzbar%"), "Einsatz%", "Usable%", txMark("Einsatz%")},
    {F::Schuettgewicht, "sch\xC3\xBCttgewicht", txMark("Schüttgew."), "Schüttgw", "Density",
     txMark("Schüttgw")},
};

// The two member pointers choose which text is taken. Position in a table does not matter:
// Schuettgewicht is the seventh plain row but lands at index 9. A field that neither table names
// stays null.
constexpr std::array<const char*, IngredientRecord::kFieldCount> recordFields(
    const char* PlainField::*plain, const char* NutrientInfo::*nutrient) {
    std::array<const char*, IngredientRecord::kFieldCount> out{};
    for (const PlainField& f : kPlainFields) out[static_cast<std::size_t>(f.field)] = f.*plain;
    for (const NutrientInfo& n : kNutrientTable)
        out[static_cast<std::size_t>(n.recordField)] = n.*nutrient;
    return out;
}

}  // namespace

// Index 4 (Preis) holds "Preis/kg" here, "preis" in kElementNames and "€ / kg" in both CSV arrays.
const std::array<const char*, IngredientRecord::kFieldCount> IngredientRecord::kInputLabels =
    recordFields(&PlainField::inputLabel, &NutrientInfo::inputLabel);

const std::array<const char*, IngredientRecord::kFieldCount> IngredientRecord::kElementNames =
    recordFields(&PlainField::element, &NutrientInfo::databaseElement);

const std::array<const char*, IngredientRecord::kFieldCount> IngredientRecord::kCsvTitles =
    recordFields(&PlainField::csvTitle, &NutrientInfo::databaseCsvTitle);

const std::array<const char*, IngredientRecord::kFieldCount> IngredientRecord::kCsvTitlesEnglish =
    recordFields(&PlainField::csvTitleEnglish, &NutrientInfo::databaseCsvTitleEnglish);

// The plain titles are spelled like the German CSV ones but have their own table column, so
// rewording the screen leaves the file header alone.
const std::array<const char*, IngredientRecord::kFieldCount> IngredientRecord::kListTitles =
    recordFields(&PlainField::listTitle, &NutrientInfo::listTitle);

}  // namespace tz
