/*
 * Builds the export as rows of cells and hands them to writeCsv at the end: titles, ingredients,
 * sums, a blank row, then the mix fields. Grams are computed here from quantity and share, while
 * the other sums come ready from in.totals, which must therefore belong to the same grid. Titles,
 * ingredient rows and the sum row fill their columns separately, so a column added to one has to
 * be added to all three.
 */
#include "mix/recipe_csv.h"

#include <cstdint>
#include <utility>

#include "platform/csv.h"
#include "platform/numbers.h"
#include "platform/text.h"

namespace tz {

std::string recipeToCsv(const MixInputs& in, const Locale& locale) {
    const RecipeGrid& grid = *in.grid;
    const double kilos = parseFloat(in.kilo, locale);
    std::vector<CsvRow> rows;
    // Read by people and spreadsheets only, never by the program: in the interface
    // language. From the first nutrient on, the columns follow the grid.
    CsvRow titles{tx("Anteil %"),     tx("Beschreibung"), tx("Gruppe"), tx("Lieferant"),
                  tx("Preis € / kg"), tx("Kosten €"),     tx("Menge g")};
    for (int c = ColPrice + 1; c < RecipeGrid::kColumns; ++c) {
        const int k = nutrientInColumn(c);
        titles.push_back(tx(k < 0 ? "Schüttgewicht" : nutrientInfo(k).recipeCsvTitle));
    }
    rows.push_back(std::move(titles));
    std::int64_t gramsSum = 0;
    // The last row is the empty one kept for input.
    for (int r = 1; r < grid.rowCount() - 1; ++r) {
        const auto cell = [&](RecipeColumn c) { return grid.cell(c, r); };
        const std::string share = cell(ColShare).empty() ? "0" : cell(ColShare);
        // Rounded per ingredient, halves to even, and summed after rounding so that the total
        // matches the column above it. With 1 kg, two shares of 0.25 % are 2.5 g each, written as
        // 2 and summed to 4, not 5.
        const std::int64_t grams = roundHalfEven(kilos * 1000 * parseFloat(share, locale) / 100);
        gramsSum += grams;
        const auto number = [&](RecipeColumn c) { return csvNumberCell(cell(c), locale); };
        const auto text = [&](RecipeColumn c) { return csvTextCell(cell(c)); };
        // Price goes before cost, the reverse of the grid's order, to match the titles.
        CsvRow line{number(ColShare),
                    text(ColDescription),
                    text(ColGroup),
                    text(ColSupplier),
                    number(ColPrice),
                    number(ColCost),
                    formatGeneral(static_cast<double>(grams), locale)};
        for (int c = ColPrice + 1; c < RecipeGrid::kColumns; ++c)
            line.push_back(number(static_cast<RecipeColumn>(c)));
        rows.push_back(std::move(line));
    }
    const MixTotals& t = in.totals;
    const auto general = [&](double v) { return formatGeneral(v, locale); };
    CsvRow sums{general(t.shareSum),
                tx("Summe"),
                "",
                "",
                "",
                formatFixed2(static_cast<double>(t.pricePerKg), locale),
                general(static_cast<double>(gramsSum))};
    for (int c = ColPrice + 1; c < RecipeGrid::kColumns; ++c) {
        const int k = nutrientInColumn(c);
        // Bulk density is no nutrient (k is -1) and has no total; its blank cell keeps the later
        // sums under their titles.
        sums.push_back(k < 0 ? std::string() : general(t.percent(k)));
    }
    rows.push_back(std::move(sums));
    rows.push_back({});
    rows.push_back({tx("Mixname"), csvTextCell(in.name)});
    rows.push_back({tx("Erstellt am"), csvTextCell(in.datum)});
    rows.push_back({tx("Menge kg"), csvNumberCell(in.kilo, locale)});
    rows.push_back({tx("Eier je kg"), csvNumberCell(in.eier, locale)});
    rows.push_back({tx("Rollservice"), in.roll ? tx("Ja") : tx("Nein")});
    std::string remarks;
    for (std::size_t i = 0; i < in.remarks.size(); ++i) {
        if (i > 0) remarks += "\r\n";
        remarks += in.remarks[i];
    }
    rows.push_back({tx("Bemerkungen"), csvTextCell(remarks)});
    return writeCsv(rows);
}

std::string fileNameFor(const std::string& mixName, const std::string& fallback,
                        const std::string& extension) {
    std::string name;
    for (char c : mixName) {
        // As a signed char, a byte of an umlaut in UTF-8 would be negative, pass the test below
        // 0x20 and turn into an underscore.
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos)
            name += '_';
        else
            name += c;
    }
    // Blanks and dots go from both ends: " ..Mix: A. " becomes "Mix_ A". A name of nothing else
    // ends up empty and yields the fallback.
    const auto first = name.find_first_not_of(" .");
    name = first == std::string::npos ? std::string() : name.substr(first);
    while (!name.empty() && (name.back() == ' ' || name.back() == '.')) name.pop_back();
    return (name.empty() ? fallback : name) + "." + extension;
}

}  // namespace tz
