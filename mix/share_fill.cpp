/*
 * Computes new share texts from the grid without writing to it; the caller gets one text or a list
 * of row and text pairs. Both functions start at row 1, skip empty shares and round intermediate
 * results to the shown precision before deciding anything.
 */
#include "mix/share_fill.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>

#include "platform/errors.h"
#include "platform/numbers.h"

namespace tz {

std::string fillShareTo100(const RecipeGrid& grid, int row, const Locale& locale) {
    if (row < 1 || row >= grid.rowCount() || grid.cell(ColDescription, row).empty())
        throw AppError(tx(kFillNoIngredient));
    double others = 0;
    for (int r = 1; r < grid.rowCount(); ++r) {
        const std::string& share = grid.cell(ColShare, r);
        // The row's own share is neither parsed nor added, so whatever it holds now has no effect
        // on the result.
        if (r != row && !share.empty()) others += parseFloat(share, locale);
    }
    // At the digits shown, so 100 - 66,6 gives 33,4 and not 33,400000000000006.
    const double rest = toShownPrecision(100 - others);
    if (rest < 0) throw AppError(tx(kFillNegative));
    // Negative zero compares equal to 0 and is replaced here, so no minus sign can reach the text.
    return formatGeneral(rest == 0 ? 0.0 : rest, locale);
}

std::vector<std::pair<int, std::string>> scaleSharesTo100(const RecipeGrid& grid,
                                                          const Locale& locale) {
    std::vector<int> rows;
    std::vector<double> shares;
    for (int r = 1; r < grid.rowCount(); ++r) {
        const std::string& text = grid.cell(ColShare, r);
        if (text.empty()) continue;
        const double share = parseFloat(text, locale);
        if (share < 0) throw AppError(tx(kScaleNegative));
        rows.push_back(r);
        shares.push_back(share);
    }
    const double sum = std::accumulate(shares.begin(), shares.end(), 0.0);
    // Written as !(sum > 0) so that NaN is refused along with zero; this also protects the
    // division by sum below.
    if (rows.empty() || !(sum > 0) || !std::isfinite(sum)) throw AppError(tx(kScaleNothing));

    constexpr std::int64_t kTenths = 1000;
    const std::size_t n = shares.size();
    std::vector<std::int64_t> tenths(n);
    std::vector<double> remainders(n);
    std::int64_t given = 0;
    // Shares 1, 1 and 1 give 333.33 tenths each, floored to 333. Together that is 999, so one
    // tenth is missing; the remainders tie, the stable sort keeps row order, and the result is
    // 33.4, 33.3 and 33.3.
    for (std::size_t i = 0; i < n; ++i) {
        // At the digits shown, so an exact tenth is not lost to binary noise below it.
        const double exact = toShownPrecision(shares[i] / sum * kTenths);
        tenths[i] = static_cast<std::int64_t>(std::floor(exact));
        remainders[i] = exact - static_cast<double>(tenths[i]);
        given += tenths[i];
    }
    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return remainders[a] > remainders[b]; });
    // Each floor lost less than one tenth, so fewer than n tenths are missing.
    const auto missing = static_cast<std::size_t>(
        std::clamp<std::int64_t>(kTenths - given, 0, static_cast<std::int64_t>(n)));
    // The clamp above keeps missing within n, so order[k] stays in range and no row gets more than
    // one extra tenth.
    for (std::size_t k = 0; k < missing; ++k) ++tenths[order[k]];

    std::vector<std::pair<int, std::string>> result;
    result.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
        result.emplace_back(rows[i], formatGeneral(static_cast<double>(tenths[i]) / 10, locale));
    return result;
}

}  // namespace tz
