/*
 * Turns the recipe, its totals and the window's texts into the finished lines, rows and gauge
 * values of a report. Price and quantity lines come first, then the nutrients with the eggs' part,
 * then one row per ingredient. Texts are converted where they are needed, so the first bad one
 * ends the calculation and no partial report is returned. The egg and gauge accessors let the
 * loops walk named fields and further arrays by one nutrient index.
 */
#include "mix/calculation.h"

#include "platform/errors.h"
#include "platform/numbers.h"
#include "platform/text.h"

namespace tz {

namespace {

constexpr const char* kTitlePrefix = "Tandorix-Zorezorire v";

// Cents of a whole amount, shown without trailing zeros.
std::string cents(long double value, const Locale& locale) {
    // For example 3.999 becomes 399.9, rounds to 400 and is shown as 4.
    const std::int64_t r = roundComputed(static_cast<double>(value * 100));
    return formatGeneral(static_cast<double>(r) / 100, locale);
}

}  // namespace

std::int64_t& CalculationReport::nutrient(int k) {
    // In the order of the nutrient table.
    static constexpr std::int64_t CalculationReport::*kNamed[] = {
        &CalculationReport::protein, &CalculationReport::fat, &CalculationReport::carbohydrates,
        &CalculationReport::solubility};
    if (k < 4) return this->*kNamed[k];
    return furtherNutrients.at(static_cast<std::size_t>(k - 4));
}

std::function<std::string()>* CalculationSettings::egg(int nutrient) {
    if (nutrientInfo(nutrient).eggKey == nullptr) return nullptr;
    // In the order of the nutrient table; solubility has no egg key.
    static constexpr std::function<std::string()> CalculationSettings::*kNamed[] = {
        &CalculationSettings::eggProtein, &CalculationSettings::eggFat,
        &CalculationSettings::eggCarbs};
    if (nutrient < 3) return &(this->*kNamed[nutrient]);
    // Index 3 has returned above for want of an egg key, so nutrient 4 is the first further
    // reader.
    return &furtherEggs.at(static_cast<std::size_t>(nutrient - 4));
}

CalculationReport buildCalculationReport(const CalculationInputs& in,
                                         const CalculationSettings& settings,
                                         const Locale& locale) {
    CalculationReport report;
    const RecipeGrid& grid = *in.grid;

    // Kilo is converted before the factor, so its error is the one raised when both texts are bad.
    const double k = parseFloat(in.kilo, locale);
    const long double P = in.totals.pricePerKg;
    const double F = parseFloat(in.factor, locale);

    report.priceLine =
        txFill(in.roll ? tx("Mixpreis\t\t: %1- €  inkl. Rollservice => in Summe %2- €")
                       : tx("Mixpreis\t\t: %1- €   => in Summe %2- €"),
               {formatGeneral(static_cast<double>(P), locale), cents(k * P, locale)});

    // Division by zero is an error of its own, not an infinite price.
    if (F == 0) throw MathError(tx(P == 0 ? kInvalidFloatOp : kDivByZero));
    // One kilogram of mix gives F kilograms of boilies, so the price is divided: 6.50 € at a
    // factor of 1.3 makes 5 € per kg.
    report.boiliePriceLine = txFill(tx("Boiliepreis je kg\t: ca. %1- €"), {cents(P / F, locale)});

    report.quantityLine = txFill(tx("Menge\t\t: %1 kg Mix => ca. %2 kg Boilies"),
                                 {in.kilo, cents(static_cast<long double>(k) * F, locale)});
    report.quantityLabel = in.kilo + " kg";

    std::array<double, kNutrientCount> eggPercents{};
    // With eggs switched off or the field empty, the percentages stay 0 and no egg reader is
    // called.
    if (parseBool(settings.eggCalc(), locale) && !in.eier.empty()) {
        const double e = parseFloat(in.eier, locale);
        // Grams per egg times eggs per kilogram, as percent of the mix; read in table order.
        for (int n = 0; n < kNutrientCount; ++n) {
            const std::function<std::string()>* value = settings.egg(n);
            if (value == nullptr) continue;
            // With 6 eggs per kilogram and 7 g per egg, 42 g in 1000 g are 4.2 percent, which is
            // rounded to 4 before it is added to the mix.
            const double grams = parseFloat((*value)(), locale);
            eggPercents[static_cast<std::size_t>(n)] =
                static_cast<double>(roundComputed(e * grams * 100 / 1000));
        }
        report.nutrientHeading = tx("Nährwerte (inkl. Ei):");
    } else {
        report.nutrientHeading = tx("Nährwerte:");
    }

    // The sum is rounded a second time: 4 from the eggs and 30.3 from the mix give 34. The
    // optimiser's boxFigures reproduces this figure, so the rounding steps must stay the same in
    // both.
    for (int n = 0; n < kNutrientCount; ++n)
        report.nutrient(n) =
            roundComputed(eggPercents[static_cast<std::size_t>(n)] + in.totals.percent(n));

    // The last grid row is the empty input row and stays out.
    for (int r = 1; r <= grid.rowCount() - 2; ++r) {
        const std::string& shareCell = grid.cell(ColShare, r);
        // A row without a share is still listed, with an amount of 0.
        const std::string share = shareCell.empty() ? "0" : shareCell;
        // For 10 kg and a share of 25 percent this gives 10000 × 25 / 100 = 2500 g.
        const double grams = k * 1000 * parseFloat(share, locale) / 100;
        report.rows.push_back(
            {std::to_string(r),
             formatGeneral(static_cast<double>(roundComputed(grams)), locale) + " gr",
             grid.cell(ColDescription, r), grid.cell(ColSupplier, r)});
    }

    // Whole eggs for the entire batch, worked out whether or not eggs count in the nutrients.
    report.eggCount =
        formatGeneral(static_cast<double>(roundComputed(k * parseFloat(in.eier, locale))), locale);

    report.remarks = in.remarks;
    report.title = kTitlePrefix + settings.version();
    report.mixNameLine = txFill(tx("Mixname\t: %1"), {in.name});
    report.dateLine = txFill(tx("Erstellt am\t: %1"), {in.datum});
    return report;
}

}  // namespace tz
