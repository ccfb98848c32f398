#include "windows/chart.h"

#include "platform/numbers.h"
#include "platform/text.h"

namespace tz {

namespace {

constexpr const char* kGramSuffix = " gr";

// "125 gr" as 125; anything else as nothing.
std::optional<double> gramsOf(const std::string& amount, const Locale& locale) {
    const std::string suffix = kGramSuffix;
    if (amount.size() < suffix.size() ||
        amount.compare(amount.size() - suffix.size(), suffix.size(), suffix) != 0)
        return std::nullopt;
    return tryParseFloat(amount.substr(0, amount.size() - suffix.size()), locale);
}

}  // namespace

std::string mixNameOf(const CalculationReport& report) {
    // The line's label is in the interface language ("Mixname", "Mix name"), so
    // the name is found by the tabs and the colon after the label.
    const std::string& line = report.mixNameLine;
    const std::size_t tab = line.find('\t');
    if (tab == std::string::npos) return line;
    const std::size_t field = line.find_first_not_of('\t', tab);
    if (field == std::string::npos || line.compare(field, 2, ": ") != 0) return line;
    return line.substr(field + 2);
}

MixChart buildMixChart(const CalculationReport& report, const NutrientThresholds& thresholds,
                       const Locale& locale) {
    MixChart chart;
    chart.title = tx("Zusammensetzung: ") + mixNameOf(report);
    double total = 0;
    std::vector<double> grams;
    for (const CalculationRow& row : report.rows) {
        const double g = gramsOf(row.amount, locale).value_or(0);
        grams.push_back(g > 0 ? g : 0);
        total += grams.back();
    }
    if (total > 0) {
        for (std::size_t i = 0; i < report.rows.size(); ++i) {
            if (grams[i] <= 0) continue;
            const double percent = grams[i] * 100 / total;
            // One decimal is what a reader can take in from a bar.
            const double shown = static_cast<double>(roundHalfEven(percent * 10)) / 10;
            chart.shares.push_back({report.rows[i].number + " " + report.rows[i].description,
                                    percent, formatGeneral(shown, locale) + " %"});
        }
    }
    for (std::size_t i = 0; i < chart.nutrients.size(); ++i) {
        NutrientBar& bar = chart.nutrients[i];
        bar.name = tx(kNutrientTable[i].name);
        bar.value = report.nutrient(static_cast<int>(i));
        bar.thresholdText = thresholds[i];
        // Whole numbers, as the hints read them.
        if (const std::optional<std::int32_t> t = tryParseInt(thresholds[i])) {
            bar.threshold = *t;
            bar.reached = bar.value >= *t;
        }
    }
    return chart;
}

}  // namespace tz
