#pragma once
// The ingredient list as a spreadsheet file: a title row, then one row of the
// eleven fields per record, texts exactly as the database keeps them.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "database/ingredient.h"
#include "platform/locale.h"

namespace tz {

// The list column titles, in field order, as German and English files carry
// them: file vocabulary, never looked up in the catalogue, so that an import
// takes a file written in either language.
extern const std::vector<std::string> kDatabaseCsvTitles;
extern const std::vector<std::string> kDatabaseCsvTitlesEnglish;
// The titles an export writes: those of the interface language.
const std::vector<std::string>& databaseCsvTitles();

// Group, description and supplier are text cells; the other fields numbers
// where they are numbers in the locale's format.
std::string databaseToCsv(const std::vector<IngredientRecord>& records, const Locale& locale);

// The title row (German or English) is looked at first; it also decides the separator (';', ','
// or tab). Then every line is checked before anything is returned: eleven
// fields, numbers in the locale's format where the editor's numeric inputs
// stand, a whole number or nothing as id, no character a database file cannot
// hold; lines without anything in them are skipped. Throws CsvError naming the
// first bad line (and column), for a file without records, and for more than
// maxRecords. onProgress hears the share of the file read (0..100).
std::vector<IngredientRecord> databaseFromCsv(
    std::string_view bytes, const Locale& locale, std::size_t maxRecords,
    const std::function<void(int percent)>& onProgress = {});

}  // namespace tz
