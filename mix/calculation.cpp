#include "mix/calculation.h"

#include "platform/errors.h"
#include "platform/numbers.h"
#include "platform/text.h"

namespace tz {

namespace {

constexpr const char* kTitlePrefix = "Tandorix-Zorezorire v";

// Cents of a whole amount, shown without trailing zeros.
std::string cents(long double value, const Locale& locale) {
    const std::int64_t r = roundComputed(static_cast<double>(value * 100));
    return formatGeneral(static_cast<double>(r) / 100, locale);
}

}  // namespace

CalculationReport buildCalculationReport(const CalculationInputs& in,
                                         const CalculationSettings& settings,
                                         const Locale& locale) {
    CalculationReport report;
    const RecipeGrid& grid = *in.grid;

    const double k = parseFloat(in.kilo, locale);
    const long double P = in.totals.pricePerKg;
    const double F = parseFloat(in.factor, locale);

    report.priceLine =
        txFill(in.roll ? tx("Mixpreis\t\t: %1- €  inkl. Rollservice => in Summe %2- €")
                       : tx("Mixpreis\t\t: %1- €   => in Summe %2- €"),
               {formatGeneral(static_cast<double>(P), locale), cents(k * P, locale)});

    // Division by zero is an error of its own, not an infinite price.
    if (F == 0) throw MathError(tx(P == 0 ? kInvalidFloatOp : kDivByZero));
    report.boiliePriceLine = txFill(tx("Boiliepreis je kg\t: ca. %1- €"), {cents(P / F, locale)});

    report.quantityLine = txFill(tx("Menge\t\t: %1 kg Mix => ca. %2 kg Boilies"),
                                 {in.kilo, cents(static_cast<long double>(k) * F, locale)});
    report.quantityLabel = in.kilo + " kg";

    double eggProtein = 0, eggFat = 0, eggCarbs = 0;
    if (parseBool(settings.eggCalc(), locale) && !in.eier.empty()) {
        const double e = parseFloat(in.eier, locale);
        // Grams per egg times eggs per kilogram, as percent of the mix.
        auto eggPercent = [&](const std::function<std::string()>& value) {
            const double grams = parseFloat(value(), locale);
            return static_cast<double>(roundComputed(e * grams * 100 / 1000));
        };
        eggProtein = eggPercent(settings.eggProtein);
        eggFat = eggPercent(settings.eggFat);
        eggCarbs = eggPercent(settings.eggCarbs);
        report.nutrientHeading = tx("Nährwerte (inkl. Ei):");
    } else {
        report.nutrientHeading = tx("Nährwerte:");
    }

    report.protein = roundComputed(eggProtein + in.totals.proteinPercent);
    report.fat = roundComputed(eggFat + in.totals.fatPercent);
    report.carbohydrates = roundComputed(eggCarbs + in.totals.carbohydratePercent);
    report.solubility = roundComputed(in.totals.solubilityPercent);

    // The last grid row is the empty input row and stays out.
    for (int r = 1; r <= grid.rowCount() - 2; ++r) {
        const std::string& shareCell = grid.cell(ColShare, r);
        const std::string share = shareCell.empty() ? "0" : shareCell;
        const double grams = k * 1000 * parseFloat(share, locale) / 100;
        report.rows.push_back(
            {std::to_string(r),
             formatGeneral(static_cast<double>(roundComputed(grams)), locale) + " gr",
             grid.cell(ColDescription, r), grid.cell(ColSupplier, r)});
    }

    report.eggCount =
        formatGeneral(static_cast<double>(roundComputed(k * parseFloat(in.eier, locale))), locale);

    report.remarks = in.remarks;
    report.title = kTitlePrefix + settings.version();
    report.mixNameLine = txFill(tx("Mixname\t: %1"), {in.name});
    report.dateLine = txFill(tx("Erstellt am\t: %1"), {in.datum});
    return report;
}

}  // namespace tz
