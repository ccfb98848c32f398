#include "database/database_csv.h"

#include "platform/csv.h"

namespace tz {

const std::vector<std::string> kDatabaseCsvTitles{"ID",     "Gruppe",   "Beschreibung", "Lieferant",
                                                  "€ / kg", "Einsatz%", "Prot%",        "Fett%",
                                                  "Khd%",   "Schüttgw", "H2O"};

std::string databaseToCsv(const std::vector<IngredientRecord>& records) {
    std::vector<CsvRow> rows;
    rows.reserve(records.size() + 1);
    rows.push_back(kDatabaseCsvTitles);
    for (const IngredientRecord& record : records)
        rows.emplace_back(record.fields.begin(), record.fields.end());
    return writeCsv(rows);
}

std::vector<IngredientRecord> databaseFromCsv(std::string_view bytes) {
    const std::vector<CsvRecord> read = readCsv(bytes);
    if (read.empty() || read.front().fields != kDatabaseCsvTitles)
        throw CsvError(read.empty() ? 1 : read.front().line,
                       "Die Titelzeile der Zutatenliste fehlt.");
    std::vector<IngredientRecord> records;
    records.reserve(read.size() - 1);
    for (std::size_t i = 1; i < read.size(); ++i) {
        const CsvRecord& line = read[i];
        if (line.fields.size() != IngredientRecord::kFieldCount)
            throw CsvError(line.line, std::to_string(IngredientRecord::kFieldCount) +
                                          " Felder erwartet, " +
                                          std::to_string(line.fields.size()) + " gefunden.");
        IngredientRecord record;
        for (int f = 0; f < IngredientRecord::kFieldCount; ++f)
            record[f] = line.fields[static_cast<std::size_t>(f)];
        records.push_back(std::move(record));
    }
    return records;
}

}  // namespace tz
