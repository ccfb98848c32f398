#include "database/database_csv.h"

#include <algorithm>

#include "database/database_file.h"
#include "platform/csv.h"
#include "platform/numbers.h"

namespace tz {

const std::vector<std::string> kDatabaseCsvTitles(IngredientRecord::kCsvTitles.begin(),
                                                  IngredientRecord::kCsvTitles.end());

namespace {

bool isTextField(int field) {
    return field >= IngredientRecord::Gruppe && field <= IngredientRecord::Lieferant;
}

bool holdsNothing(const CsvRow& fields) {
    return std::all_of(fields.begin(), fields.end(),
                       [](const std::string& field) { return field.empty(); });
}

// The first line with something in it must be the title row.
void checkTitleRow(const CsvRecord& row, char separator) {
    const CsvRow& fields = row.fields;
    if (fields == kDatabaseCsvTitles) return;
    if (!fields.empty() && fields.front() == kDatabaseCsvTitles.front()) {
        for (std::size_t c = 0; c < kDatabaseCsvTitles.size(); ++c) {
            if (c < fields.size() && fields[c] == kDatabaseCsvTitles[c]) continue;
            const std::string found = c < fields.size()
                                          ? "\"" + csvExcerpt(fields[c]) + "\" gefunden."
                                          : "nichts gefunden.";
            throw CsvError(row.line, static_cast<int>(c + 1),
                           "\"" + kDatabaseCsvTitles[c] + "\" erwartet, " + found);
        }
    }
    std::size_t used = fields.size();
    while (used > 0 && fields[used - 1].empty()) --used;
    std::string shown;
    for (std::size_t c = 0; c < used; ++c) {
        if (c > 0) shown += separator;
        shown += fields[c];
    }
    throw CsvError(row.line, "Die Titelzeile der Zutatenliste fehlt; dort steht \"" +
                                 csvExcerpt(shown) + "\".");
}

// A field as the editor's input would take it and a database file can hold it.
void checkField(const CsvRecord& row, int field, const std::string& text, const Locale& locale) {
    const auto fail = [&](const std::string& what) {
        throw CsvError(row.line, field + 1, kDatabaseCsvTitles[static_cast<std::size_t>(field)],
                       what);
    };
    if (const std::optional<std::string> fault = databaseTextFault(text)) fail(*fault);
    if (isTextField(field)) return;
    if (field == IngredientRecord::Id) {
        // The id is replaced; a whole number or nothing shows the columns are in place.
        if (!text.empty() && !tryParseInt(text))
            fail("\"" + csvExcerpt(text) + "\" ist keine ganze Zahl.");
        return;
    }
    if (text.empty()) fail("Das Feld ist leer.");
    if (!tryParseFloat(text, locale)) fail("\"" + csvExcerpt(text) + "\" ist keine gültige Zahl.");
}

}  // namespace

std::string databaseToCsv(const std::vector<IngredientRecord>& records, const Locale& locale) {
    std::vector<CsvRow> rows;
    rows.reserve(records.size() + 1);
    rows.push_back(kDatabaseCsvTitles);
    for (const IngredientRecord& record : records) {
        CsvRow& row = rows.emplace_back();
        row.reserve(IngredientRecord::kFieldCount);
        for (int f = 0; f < IngredientRecord::kFieldCount; ++f)
            row.push_back(isTextField(f) ? csvTextCell(record[f])
                                         : csvNumberCell(record[f], locale));
    }
    return writeCsv(rows);
}

std::vector<IngredientRecord> databaseFromCsv(std::string_view bytes, const Locale& locale,
                                              std::size_t maxRecords,
                                              const std::function<void(int percent)>& onProgress) {
    const char separator = guessCsvSeparator(bytes);
    CsvReader reader(bytes, separator, IngredientRecord::kFieldCount);
    CsvRecord row;
    bool titled = false;
    while (!titled && reader.next(row)) {
        if (holdsNothing(row.fields)) continue;
        checkTitleRow(row, separator);
        titled = true;
    }
    if (!titled) throw CsvError(1, "Die Titelzeile der Zutatenliste fehlt; die Datei ist leer.");
    const int titleLine = row.line;

    std::vector<IngredientRecord> records;
    // At most one record per line: room for all at once, without reserving from a guess.
    const auto lines = static_cast<std::size_t>(std::count(
        bytes.begin() + static_cast<std::ptrdiff_t>(std::min(reader.position(), bytes.size())),
        bytes.end(), '\n'));
    records.reserve(std::min(lines + 1, maxRecords));
    PercentProgress percent(onProgress);
    while (reader.next(row)) {
        if (holdsNothing(row.fields)) continue;
        if (row.fields.size() != IngredientRecord::kFieldCount)
            throw CsvError(row.line, std::to_string(IngredientRecord::kFieldCount) +
                                         " Felder erwartet, " + std::to_string(row.fields.size()) +
                                         " gefunden.");
        if (records.size() >= maxRecords)
            throw CsvError(row.line, "Die Liste hätte damit mehr als " +
                                         std::to_string(kMaxDatabaseRecords) +
                                         " Zutaten, mehr als eine Tandorix-Datei fassen kann.");
        IngredientRecord& record = records.emplace_back();
        for (int f = 0; f < IngredientRecord::kFieldCount; ++f) {
            std::string& text = row.fields[static_cast<std::size_t>(f)];
            record[f] = csvCellText(text);
            checkField(row, f, record[f], locale);
        }
        if (records.size() % 1024 == 0) percent(reader.position(), reader.size());
    }
    if (records.empty()) throw CsvError(titleLine, "Unter der Titelzeile stehen keine Zutaten.");
    return records;
}

}  // namespace tz
