/*
 * Turns ingredient records into spreadsheet text and back. Export writes a title row in the
 * interface language and formats each field as text or number. Import guesses the separator, has
 * the first line with content matched against both title sets and keeps the matching set to name
 * columns in later messages. Further lines are converted, checked and appended one by one; the
 * first bad one throws, so the caller gets a whole list or none. Both ways rely on titles, record
 * fields and columns sharing one index.
 */
#include "database/database_csv.h"

#include <algorithm>

#include "database/database_file.h"
#include "platform/csv.h"
#include "platform/numbers.h"
#include "platform/text.h"

namespace tz {

// Filled during program start-up, so initialisers of static objects in other source files must not
// rely on these lists.
const std::vector<std::string> kDatabaseCsvTitles(IngredientRecord::kCsvTitles.begin(),
                                                  IngredientRecord::kCsvTitles.end());
const std::vector<std::string> kDatabaseCsvTitlesEnglish(
    IngredientRecord::kCsvTitlesEnglish.begin(), IngredientRecord::kCsvTitlesEnglish.end());

const std::vector<std::string>& databaseCsvTitles() {
    return currentLanguage() == Language::English ? kDatabaseCsvTitlesEnglish : kDatabaseCsvTitles;
}

namespace {

// Depends on the text fields lying next to each other in the field enumeration; a field inserted
// between Gruppe and Lieferant would be treated as text too.
bool isTextField(int field) {
    return field >= IngredientRecord::Gruppe && field <= IngredientRecord::Lieferant;
}

bool holdsNothing(const CsvRow& fields) {
    return std::all_of(fields.begin(), fields.end(),
                       [](const std::string& field) { return field.empty(); });
}

// Compares by position: after a missing or inserted column the shifted titles no longer match,
// even though they are all present.
std::size_t matchingTitles(const CsvRow& fields, const std::vector<std::string>& titles) {
    std::size_t same = 0;
    for (std::size_t c = 0; c < titles.size() && c < fields.size(); ++c)
        same += fields[c] == titles[c];
    return same;
}

// The first line with something in it must be the title row, in either
// language; gives the titles it holds.
const std::vector<std::string>& checkTitleRow(const CsvRecord& row, char separator) {
    const CsvRow& fields = row.fields;
    if (fields == kDatabaseCsvTitles) return kDatabaseCsvTitles;
    if (fields == kDatabaseCsvTitlesEnglish) return kDatabaseCsvTitlesEnglish;
    if (!fields.empty() && fields.front() == kDatabaseCsvTitles.front()) {
        // A faulty title row is measured against the language it is closer to.
        const std::size_t german = matchingTitles(fields, kDatabaseCsvTitles);
        const std::size_t english = matchingTitles(fields, kDatabaseCsvTitlesEnglish);
        // With 9 German and 2 English matches the German titles are expected. A tie goes to the
        // interface language.
        const std::vector<std::string>& titles = german == english  ? databaseCsvTitles()
                                                 : german > english ? kDatabaseCsvTitles
                                                                    : kDatabaseCsvTitlesEnglish;
        for (std::size_t c = 0; c < titles.size(); ++c) {
            if (c < fields.size() && fields[c] == titles[c]) continue;
            const std::string what =
                c < fields.size() ? txFill(tx("\"%1\" erwartet, \"%2\" gefunden."),
                                           {titles[c], csvExcerpt(fields[c])})
                                  : txFill(tx("\"%1\" erwartet, nichts gefunden."), {titles[c]});
            throw CsvError(row.line, static_cast<int>(c + 1), what);
        }
    }
    // Empty cells at the end are cut from the quoted line: cells a, b and two empty ones are shown
    // as "a;b" with a semicolon as separator.
    std::size_t used = fields.size();
    while (used > 0 && fields[used - 1].empty()) --used;
    std::string shown;
    for (std::size_t c = 0; c < used; ++c) {
        if (c > 0) shown += separator;
        shown += fields[c];
    }
    throw CsvError(row.line, txFill(tx("Die Titelzeile der Zutatenliste fehlt; dort steht \"%1\"."),
                                    {csvExcerpt(shown)}));
}

// A field as the editor's input would take it and a database file can hold it.
void checkField(const CsvRecord& row, int field, const std::string& text, const Locale& locale,
                const std::vector<std::string>& titles) {
    // Field indexes start at 0, the columns in messages at 1. As this throws, the checks below
    // need no return after a failure.
    const auto fail = [&](const std::string& what) {
        throw CsvError(row.line, field + 1, titles[static_cast<std::size_t>(field)], what);
    };
    // Stands before the return for text fields because unstorable characters are refused in every
    // column.
    if (const std::optional<std::string> fault = databaseTextFault(text)) fail(*fault);
    if (isTextField(field)) return;
    if (field == IngredientRecord::Id) {
        // The id is replaced; a whole number or nothing shows the columns are in place.
        if (!text.empty() && !tryParseInt(text))
            fail(txFill(tx("\"%1\" ist keine ganze Zahl."), {csvExcerpt(text)}));
        return;
    }
    // Unlike the id, a number field may not be left empty.
    if (text.empty()) fail(tx("Das Feld ist leer."));
    if (!tryParseFloat(text, locale))
        fail(txFill(tx("\"%1\" ist keine gültige Zahl."), {csvExcerpt(text)}));
}

}  // namespace

std::string databaseToCsv(const std::vector<IngredientRecord>& records, const Locale& locale) {
    std::vector<CsvRow> rows;
    rows.reserve(records.size() + 1);
    rows.push_back(databaseCsvTitles());
    for (const IngredientRecord& record : records) {
        // The reference stays good only until the next row is added, so each row is filled
        // completely first.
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
    const std::vector<std::string>* titles = nullptr;
    // Blank lines before the titles are skipped. checkTitleRow either returns a list or throws, so
    // the first line with content ends the search.
    while (titles == nullptr && reader.next(row)) {
        if (holdsNothing(row.fields)) continue;
        titles = &checkTitleRow(row, separator);
    }
    if (titles == nullptr)
        throw CsvError(1, tx("Die Titelzeile der Zutatenliste fehlt; die Datei ist leer."));
    // Kept now because row is overwritten by the lines that follow.
    const int titleLine = row.line;

    std::vector<IngredientRecord> records;
    // At most one record per line: room for all at once, without reserving from a guess.
    const auto lines = static_cast<std::size_t>(std::count(
        bytes.begin() + static_cast<std::ptrdiff_t>(std::min(reader.position(), bytes.size())),
        bytes.end(), '\n'));
    // One more than the line breaks, since the last line may end without one: three breaks leave
    // room for four records. Breaks inside quoted cells only raise the figure, and maxRecords caps
    // it.
    records.reserve(std::min(lines + 1, maxRecords));
    PercentProgress percent(onProgress);
    while (reader.next(row)) {
        if (holdsNothing(row.fields)) continue;
        if (row.fields.size() != IngredientRecord::kFieldCount)
            throw CsvError(row.line, txFill(tx("%1 Felder erwartet, %2 gefunden."),
                                            {std::to_string(IngredientRecord::kFieldCount),
                                             std::to_string(row.fields.size())}));
        // Tested before adding, so a list of exactly maxRecords still passes.
        if (records.size() >= maxRecords)
            throw CsvError(row.line, txFill(tx("Die Liste hätte damit mehr als %1 Zutaten, mehr "
                                               "als eine Tandorix-Datei fassen kann."),
                                            {std::to_string(kMaxDatabaseRecords)}));
        IngredientRecord& record = records.emplace_back();
        for (int f = 0; f < IngredientRecord::kFieldCount; ++f) {
            std::string& text = row.fields[static_cast<std::size_t>(f)];
            // The converted text is both stored and checked, so what passes the check is what the
            // record keeps.
            record[f] = csvCellText(text);
            checkField(row, f, record[f], locale, *titles);
        }
        if (records.size() % 1024 == 0) percent(reader.position(), reader.size());
    }
    if (records.empty())
        throw CsvError(titleLine, tx("Unter der Titelzeile stehen keine Zutaten."));
    return records;
}

}  // namespace tz
