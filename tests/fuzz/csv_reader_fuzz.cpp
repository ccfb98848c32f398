// The CSV reader on any bytes: it returns records or its own error, never
// crashes; what it returns is written and read back unchanged, every field
// survives the formula mark, and the ingredient list reader on top of it
// checks every line whatever the separator.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "database/database_csv.h"
#include "database/database_file.h"
#include "platform/csv.h"

namespace {

[[noreturn]] void finding(const char* what) {
    std::fprintf(stderr, "csv_reader: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::vector<tz::CsvRecord> records;
    try {
        records = tz::readCsv(bytes);
    } catch (const tz::CsvError&) {
        return 0;
    }
    int lastLine = 0;
    std::vector<tz::CsvRow> rows;
    for (const tz::CsvRecord& r : records) {
        if (r.line <= lastLine) finding("line numbers do not increase");
        lastLine = r.line;
        for (const std::string& field : r.fields) {
            if (!tz::isValidUtf8(field)) finding("a field is not UTF-8");
            if (tz::csvCellText(tz::csvTextCell(field)) != field)
                finding("a text cell reads back changed");
        }
        rows.push_back(r.fields);
    }
    const std::vector<tz::CsvRecord> again = tz::readCsv(tz::writeCsv(rows));
    if (again.size() != rows.size()) finding("written rows read back as another count");
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (again[i].fields != rows[i]) finding("a written row reads back changed");
    try {
        for (const tz::IngredientRecord& record :
             tz::databaseFromCsv(bytes, tz::Locale::german(), tz::kMaxDatabaseRecords)) {
            for (const std::string& field : record.fields)
                if (tz::databaseTextFault(field)) finding("an imported field cannot be saved");
        }
    } catch (const tz::CsvError&) {
    }
    return 0;
}
