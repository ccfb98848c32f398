#pragma once
// The ingredient list as a spreadsheet file: a title row, then one row of the
// eleven fields per record, texts exactly as the database keeps them.
#include <string>
#include <string_view>
#include <vector>

#include "database/ingredient.h"

namespace tz {

// The list column titles, in field order.
extern const std::vector<std::string> kDatabaseCsvTitles;

std::string databaseToCsv(const std::vector<IngredientRecord>& records);

// Every line is checked before anything is returned: the title row first, then
// eleven fields per line. Throws CsvError naming the first bad line.
std::vector<IngredientRecord> databaseFromCsv(std::string_view bytes);

}  // namespace tz
