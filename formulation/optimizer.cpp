#include "formulation/optimizer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <numeric>
#include <random>

#include "formulation/explain.h"
#include "mix/mix_totals.h"
#include "mix/recipe_grid.h"
#include "platform/errors.h"
#include "platform/numbers.h"
#include "platform/text.h"

namespace tz {

namespace {

constexpr const char* kNoCandidates = txMark("Es sind keine Zutaten zum Optimieren ausgewählt.");
constexpr const char* kFixedTooFine = txMark(
    "Der feste Anteil von %s hat mehr als eine Nachkommastelle; ein Rezept wird mit einer "
    "Nachkommastelle getippt.");
constexpr const char* kSolverFailed = txMark("Der Löser hat keine Antwort gefunden.");
// The nearest mix only shows how close one can come; proving it nearest is as
// hard as the cheapest search itself, so it gets a quarter second.
constexpr auto kNearestBudget = std::chrono::milliseconds(250);
// With more candidates a first mix comes from the most promising ones alone,
// in at most this time.
constexpr std::size_t kRestricted = 40;
constexpr auto kFirstMixBudget = std::chrono::milliseconds(150);
// Exact true contents are branched on their lattice up to this many free
// candidates; the basis reduction grows with the fourth power of that (at 40:
// some 3 ms with one content held exactly, 28 ms with all four).
constexpr std::size_t kLatticeMost = 40;
// The walk along the lattice towards the box's figures gets this long.
constexpr auto kWalkBudget = std::chrono::milliseconds(50);
constexpr double kEps = 1e-7;
// Cost of one percentage point missed when no one-decimal mix keeps every target:
// far above any price difference, so the search first comes as close as it can.
constexpr double kMissPenalty = 1e4;

// The shares (the first n columns) add up to total: 100 percent, or 1000 tenths.
LpRow sharesSumTo(std::size_t n, double total) {
    LpRow sum;
    for (std::size_t i = 0; i < n; ++i) {
        sum.columns.push_back(static_cast<int>(i));
        sum.values.push_back(1);
    }
    sum.lower = sum.upper = total;
    return sum;
}

Int128 pow10(int n) {
    Int128 r = 1;
    while (n-- > 0) r *= 10;
    return r;
}

// Far beyond any real price or usable share, and far inside what the simplex
// handles: 10^6 × 1000 tenths stays exact in a double.
constexpr std::int64_t kMaxPrice = 1000000;
constexpr std::int64_t kMaxEggs = 1000;

// A number the solver can take safely, else a German refusal that names the field.
// what: the field's name in the chosen language.
ExactDecimal inRange(const std::string& text, const std::string& what, std::int64_t limit,
                     const char* unit, const Locale& locale) {
    const double v = parseFloat(text, locale);
    if (!(v >= 0 && v <= static_cast<double>(limit))) {
        throw AppError(txFill(tx("%1 '%2' liegt nicht zwischen 0 und %3."),
                              {what, text, std::to_string(limit) + unit}));
    }
    return parseExact(text, locale);
}

std::string targetLabel(int k, bool isMin) {
    return txFill(isMin ? tx("Ziel %1 min") : tx("Ziel %1 max"), {nutrientName(k)});
}

// The caller's stop, and a time budget beside it; over tells which one stopped.
KeepGoing within(const KeepGoing& keepGoing, std::chrono::milliseconds budget, bool& over) {
    const auto start = std::chrono::steady_clock::now();
    return [keepGoing, budget, start, &over] {
        if (keepGoing && !keepGoing()) return false;
        if (std::chrono::steady_clock::now() - start > budget) over = true;
        return !over;
    };
}

// Conversion errors name the ingredient they belong to.
template <typename F>
auto forIngredient(const Candidate& c, F&& f) {
    try {
        return f();
    } catch (const AppError& e) {
        throw AppError(c.name() + ": " + e.what());
    }
}

}  // namespace

Optimizer::Optimizer(const FormulationInput& input, const Locale& locale, LpSolver& solver)
    : input_(input), locale_(locale), solver_(solver) {
    if (input.candidates.empty()) throw AppError(tx(kNoCandidates));
    for (const Candidate& c : input.candidates) {
        forIngredient(c, [&] {
            Column col;
            const ExactDecimal p = inRange(c.price, tx("Preis"), kMaxPrice, " €/kg", locale);
            col.priceMicros = p.micros;
            col.price = static_cast<double>(p.micros) / 1e6;
            for (int k = 0; k < kNutrients; ++k)
                col.value[k] = inRange(c.nutrients[k], nutrientName(k), 100, " %", locale);
            int low = 0, high = 1000;
            double lowP = 0, highP = 100;
            const bool fixed = !c.fixed.empty();
            bool upper = false, lower = false;
            if (tryParseFloat(c.upper, locale)) {
                // A usable share above 100 % bounds nothing.
                const ExactDecimal e =
                    inRange(c.upper, tx("Höchstanteil"), kMaxPrice, " %", locale);
                upper = true;
                highP = static_cast<double>(e.micros) / 1e6;
                high = static_cast<int>(std::min<Int128>(1000, floorDiv(e.micros, 100000)));
            }
            if (fixed) {
                const ExactDecimal f = inRange(c.fixed, tx("fester Anteil"), 100, " %", locale);
                if (f.micros % 100000 != 0)
                    throw AppError(formatMessage(tx(kFixedTooFine), c.name()));
                const auto t = static_cast<int>(f.micros / 100000);
                low = std::max(low, t);
                high = std::min(high, t);
                lowP = std::max(lowP, f.micros / 1e6);
                highP = std::min(highP, f.micros / 1e6);
            } else if (!c.minimum.empty()) {
                const ExactDecimal m = inRange(c.minimum, tx("Mindestanteil"), 100, " %", locale);
                if (m.micros > 0) {
                    lower = true;
                    low = static_cast<int>(ceilDiv(m.micros, 100000));
                    lowP = m.micros / 1e6;
                }
            }
            col.lowT = low;
            col.highT = high;
            col.lowP = lowP;
            col.highP = highP;
            col.hasUpper = upper;
            col.hasLower = lower;
            col.isFixed = fixed;
            cols_.push_back(col);
            return 0;
        });
    }
    std::int64_t dearest = 0;
    for (const Column& col : cols_) {
        priceUnit_ = std::gcd(priceUnit_, col.priceMicros);
        dearest = std::max(dearest, col.priceMicros);
    }
    if (priceUnit_ == 0) priceUnit_ = 1;
    unitValue_ = dearest > 0 ? static_cast<double>(priceUnit_) / static_cast<double>(dearest) : 1;
    for (int k = 0; k < kNutrients; ++k) {
        if (!input.targets.min[k].empty()) {
            hasMin_[k] = true;
            min_[k] = inRange(input.targets.min[k], targetLabel(k, true), 100, " %", locale);
        }
        if (!input.targets.max[k].empty()) {
            hasMax_[k] = true;
            max_[k] = inRange(input.targets.max[k], targetLabel(k, false), 100, " %", locale);
        }
        // The box shows whole percents: the figures a target lets through.
        boxLow_[k] = static_cast<std::int64_t>(ceilDiv(min_[k].micros, kMillion));
        boxHigh_[k] = static_cast<std::int64_t>(floorDiv(max_[k].micros, kMillion));
    }
    const EggInput& eggs = input.eggs;
    if (eggs.on && !eggs.eggsPerKg.empty()) {
        const ExactDecimal e = inRange(eggs.eggsPerKg, tx("Eier je kg"), kMaxEggs, "", locale);
        const double eggs_ = static_cast<double>(e.micros) / 1e6;
        for (int k = 0; k < kNutrients; ++k) {
            const std::string* grams = eggs.grams(k);
            if (grams == nullptr) continue;
            const std::string what = txFill(tx("Ei, %1"), {nutrientName(k)});
            const ExactDecimal g = inRange(*grams, what, 100, " g", locale);
            // Grams per egg × eggs per kg as percent: e·g/10; here × 10^13.
            eggExact_[k] = Int128(e.micros) * g.micros;
            // The gauge adds the egg's own rounded figure, as the calculation does.
            eggBox_[k] = roundComputed(eggs_ * parseFloat(*grams, locale) * 100 / 1000);
        }
    }
}

TargetRef Optimizer::targetRef(int k, bool isMin) const {
    return {k, isMin, isMin ? input_.targets.min[k] : input_.targets.max[k]};
}

// ---- exact checks ---------------------------------------------------------

std::array<double, kNutrients> Optimizer::trueContent(const std::vector<int>& tenths) const {
    std::array<double, kNutrients> out{};
    for (int k = 0; k < kNutrients; ++k) {
        Int128 w = 0;
        for (std::size_t i = 0; i < tenths.size(); ++i)
            w += Int128(tenths[i]) * cols_[i].value[k].micros;
        out[k] = static_cast<double>(w * 10000 + eggExact_[k]) / 1e13;
    }
    return out;
}

std::array<std::int64_t, kNutrients> Optimizer::boxFigures(const std::vector<int>& tenths) const {
    // The same rows the recipe grid will hold, through the box's own totals.
    RecipeGrid grid;
    int r = 1;
    for (std::size_t i = 0; i < tenths.size(); ++i) {
        if (tenths[i] == 0) continue;
        const Candidate& c = input_.candidates[i];
        grid.setCell(ColShare, r, formatGeneral(tenths[i] / 10.0, locale_));
        grid.setCell(ColCost, r, "0");
        for (int k = 0; k < kNutrients; ++k)
            grid.setCell(nutrientInfo(k).gridColumn, r, c.nutrients[static_cast<std::size_t>(k)]);
        ++r;
    }
    grid.setRowCount(r + 1);
    const MixTotals t = computeMixTotals(grid, false, "0", locale_);
    std::array<std::int64_t, kNutrients> out{};
    for (int k = 0; k < kNutrients; ++k)
        out[k] = roundComputed(static_cast<double>(eggBox_[k]) + t.percent(k));
    return out;
}

Int128 Optimizer::targetTimes1e13(int k, bool isMin) const {
    return Int128(isMin ? min_[k].micros : max_[k].micros) * 10000000;
}

std::vector<std::string> Optimizer::missedTargets(const std::vector<int>& tenths) const {
    return missesInWords(misses(tenths), locale_);
}

std::vector<Miss> Optimizer::misses(const std::vector<int>& tenths) const {
    std::vector<Miss> out;
    // The solver's mix is checked, not trusted: the sum and every share bound first.
    if (tenths.size() != cols_.size()) return {Miss::of(Miss::NoMixWithinBounds)};
    int sum = 0;
    for (std::size_t i = 0; i < tenths.size(); ++i) {
        sum += tenths[i];
        if (tenths[i] < cols_[i].lowT)
            out.push_back(Miss::of(Miss::BelowLower, input_.candidates[i].name(), tenths[i]));
        if (tenths[i] > cols_[i].highT)
            out.push_back(Miss::of(Miss::AboveUpper, input_.candidates[i].name(), tenths[i]));
    }
    if (sum != 1000) out.push_back(Miss::of(Miss::SharesSum, {}, sum));
    if (!out.empty()) return out;
    const auto box = boxFigures(tenths);
    for (int k = 0; k < kNutrients; ++k) {
        Int128 w = 0;
        for (std::size_t i = 0; i < tenths.size(); ++i)
            w += Int128(tenths[i]) * cols_[i].value[k].micros;
        const Int128 content = w * 10000 + eggExact_[k];  // percent × 10^13
        for (bool isMin : {true, false}) {
            if (!(isMin ? hasMin_[k] : hasMax_[k])) continue;
            const Int128 target = targetTimes1e13(k, isMin);
            const Int128 miss = isMin ? target - content : content - target;
            // Exact digits: a miss of a millionth of a point never reads as 0.
            if (miss > 0)
                out.push_back(
                    Miss::ofTarget(Miss::TrueContent, targetRef(k, isMin), content, 0, miss));
            const Int128 shown = Int128(box[k]) * kMillion;
            const Int128 limit = isMin ? min_[k].micros : max_[k].micros;
            const Int128 boxMiss = isMin ? limit - shown : shown - limit;
            if (boxMiss > 0)
                out.push_back(
                    Miss::ofTarget(Miss::BoxFigure, targetRef(k, isMin), 0, box[k], boxMiss));
        }
    }
    return out;
}

bool Optimizer::keeps(const std::vector<int>& tenths) const {
    // Box figures are judged by the windows searched for, the rest as missed.
    for (const Miss& m : misses(tenths))
        if (m.kind != Miss::BoxFigure) return false;
    const auto box = boxFigures(tenths);
    for (int k = 0; k < kNutrients; ++k)
        if ((hasMin_[k] && box[k] < boxLow_[k]) || (hasMax_[k] && box[k] > boxHigh_[k]))
            return false;
    return true;
}

bool Optimizer::widenEmptyBoxWindows() {
    bool widened = false;
    for (int k = 0; k < kNutrients; ++k) {
        if (!hasMin_[k] || !hasMax_[k] || boxLow_[k] <= boxHigh_[k]) continue;
        if (min_[k].micros > max_[k].micros) continue;  // the targets themselves conflict
        // Between two whole figures: the nearer one, or both when they are as near.
        const std::int64_t below = boxHigh_[k], above = boxLow_[k];
        const std::int64_t missBelow = min_[k].micros - below * kMillion;
        const std::int64_t missAbove = above * kMillion - max_[k].micros;
        boxLow_[k] = missBelow <= missAbove ? below : above;
        boxHigh_[k] = missAbove <= missBelow ? above : below;
        widened = true;
    }
    return widened;
}

// ---- models -----------------------------------------------------------------

std::vector<Optimizer::Bound> Optimizer::allBounds() const {
    std::vector<Bound> out;
    for (std::size_t i = 0; i < cols_.size(); ++i) {
        const int n = static_cast<int>(i);
        if (cols_[i].hasUpper) out.push_back({Bound::Upper, n});
        if (cols_[i].hasLower) out.push_back({Bound::Lower, n});
        if (cols_[i].isFixed) out.push_back({Bound::Fixed, n});
    }
    for (int k = 0; k < kNutrients; ++k) {
        if (hasMin_[k]) out.push_back({Bound::NutMin, k});
        if (hasMax_[k]) out.push_back({Bound::NutMax, k});
    }
    return out;
}

BoundRef Optimizer::boundRef(const Bound& b) const {
    const Candidate* c = b.kind <= Bound::Fixed ? &input_.candidates[b.index] : nullptr;
    switch (b.kind) {
        case Bound::Upper:
            return BoundRef::share(BoundRef::Upper, c->name(), c->upper);
        case Bound::Lower:
            return BoundRef::share(BoundRef::Lower, c->name(), c->minimum);
        case Bound::Fixed:
            return BoundRef::share(BoundRef::Fixed, c->name(), c->fixed);
        case Bound::NutMin:
            return BoundRef::of(targetRef(b.index, true));
        case Bound::NutMax:
            return BoundRef::of(targetRef(b.index, false));
    }
    return {};
}

Optimizer::ContinuousModel Optimizer::continuousModel(const std::vector<Bound>& active) const {
    ContinuousModel model;
    LpModel& m = model.lp;
    const std::size_t n = cols_.size();
    for (std::size_t i = 0; i < n; ++i) m.addColumn(0, 100, cols_[i].price / 100, false);
    std::array<bool, kNutrients> useMin{}, useMax{};
    for (const Bound& b : active) {
        const auto i = static_cast<std::size_t>(b.index);
        switch (b.kind) {
            case Bound::Upper:
                m.colUpper[i] = std::min(m.colUpper[i], cols_[i].highP);
                break;
            case Bound::Lower:
                m.colLower[i] = std::max(m.colLower[i], cols_[i].lowP);
                break;
            case Bound::Fixed:
                m.colLower[i] = std::max(m.colLower[i], cols_[i].lowP);
                m.colUpper[i] = std::min(m.colUpper[i], cols_[i].highP);
                break;
            case Bound::NutMin:
                useMin[i] = true;
                break;
            case Bound::NutMax:
                useMax[i] = true;
                break;
        }
    }
    model.sharesRow = m.addRow(sharesSumTo(n, 100));
    for (int k = 0; k < kNutrients; ++k) {
        LpRow row;
        for (std::size_t i = 0; i < n; ++i) {
            row.columns.push_back(static_cast<int>(i));
            row.values.push_back(static_cast<double>(cols_[i].value[k].micros) / 1e8);
        }
        const double egg = static_cast<double>(eggExact_[k]) / 1e13;
        if (useMin[k]) row.lower = static_cast<double>(min_[k].micros) / 1e6 - egg;
        if (useMax[k]) row.upper = static_cast<double>(max_[k].micros) / 1e6 - egg;
        model.nutrientRow[k] = m.addRow(row);
    }
    return model;
}

LpModel Optimizer::integerModel(const IntegerModelOptions& options) const {
    const bool elastic = options.elastic, withBox = options.withBox;
    const std::vector<bool>* fixedOut = options.fixedOut;
    const std::array<double, kNutrients>* boxMargin = options.boxMargin;
    const std::array<double, kNutrients>* boxMarginMax = options.boxMarginMax;
    LpModel m;
    const std::size_t n = cols_.size();
    for (std::size_t i = 0; i < n; ++i) {
        const bool out = fixedOut != nullptr && (*fixedOut)[i];
        // Whole units of the prices' common step, scaled so the dearest costs 1
        // per tenth: every mix costs a whole number of units.
        m.addColumn(cols_[i].lowT, out ? std::min(cols_[i].lowT, cols_[i].highT) : cols_[i].highT,
                    elastic ? cols_[i].price / 1000
                            : static_cast<double>(cols_[i].priceMicros / priceUnit_) * unitValue_,
                    true);
    }
    if (!elastic) m.objectiveUnit = unitValue_;
    m.addRow(sharesSumTo(n, 1000));
    const auto addSlack = [&](LpRow& row, bool lowerSide, double costPerUnit) {
        row.columns.push_back(m.addColumn(0, kLpInfinity, costPerUnit, false));
        row.values.push_back(lowerSide ? 1 : -1);
    };
    for (int k = 0; k < kNutrients; ++k) {
        if (!hasMin_[k] && !hasMax_[k]) continue;
        // True content: W = Σ tenths × value-in-millionths; content × 10^13 = W × 10^4 + egg.
        // Integer mixes put W on a grid; a bound half a step inside the next grid
        // point is exact whatever the solver's tolerance.
        const TrueWindow window = trueWindow(k);
        const auto grid = static_cast<double>(window.grid);
        for (bool isMin : {true, false}) {
            if (!(isMin ? hasMin_[k] : hasMax_[k])) continue;
            LpRow row;
            for (std::size_t i = 0; i < n; ++i)
                if (cols_[i].value[k].micros != 0) {
                    row.columns.push_back(static_cast<int>(i));
                    row.values.push_back(static_cast<double>(cols_[i].value[k].micros) / 1e6);
                }
            if (isMin)
                row.lower = (static_cast<double>(window.low) * grid - grid / 2) / 1e6;
            else
                row.upper = (static_cast<double>(window.high) * grid + grid / 2) / 1e6;
            if (elastic) addSlack(row, isMin, kMissPenalty / 1000);
            m.addRow(row);
        }
        if (boxMargin != nullptr && !withBox) {
            LpRow row;
            for (std::size_t i = 0; i < n; ++i)
                if (cols_[i].value[k].micros != 0) {
                    row.columns.push_back(static_cast<int>(i));
                    row.values.push_back(static_cast<double>(cols_[i].value[k].micros) / 1e6);
                }
            if (hasMin_[k])
                row.lower = (static_cast<double>(boxLow_[k] - eggBox_[k]) + (*boxMargin)[k]) * 1000;
            if (hasMax_[k] && boxMarginMax != nullptr)
                row.upper =
                    (static_cast<double>(boxHigh_[k] - eggBox_[k]) - (*boxMarginMax)[k]) * 1000;
            m.addRow(row);
        }
        if (!withBox) continue;
        // The box: each row's figure y = Round(value × tenths / 1000), half to even.
        // y = 2q + r; a tie (|1000y − v·x| = 500) is allowed only for even y (r = 0).
        LpRow box;
        for (std::size_t i = 0; i < n; ++i) {
            const ExactDecimal& v = cols_[i].value[k];
            if (v.micros == 0 || m.colUpper[i] <= 0) continue;
            const double vd = static_cast<double>(v.micros) / 1e6;
            const double h = std::pow(10.0, -v.decimals) / 2;
            const double t1 = vd * m.colLower[i] / 1000, t2 = vd * m.colUpper[i] / 1000;
            const double q = m.addColumn(std::floor(std::min(t1, t2) / 2) - 1,
                                         std::ceil(std::max(t1, t2) / 2) + 1, 0, true);
            const double r = m.addColumn(0, 1, 0, true);
            const int qi = static_cast<int>(q), ri = static_cast<int>(r), xi = static_cast<int>(i);
            LpRow up{{qi, ri, xi}, {2000, 1000 + h, -vd}, -kLpInfinity, 500};
            LpRow down{{qi, ri, xi}, {2000, 1000 - h, -vd}, -500, kLpInfinity};
            m.addRow(up);
            m.addRow(down);
            box.columns.insert(box.columns.end(), {qi, ri});
            box.values.insert(box.values.end(), {2, 1});
        }
        for (bool isMin : {true, false}) {
            if (!(isMin ? hasMin_[k] : hasMax_[k])) continue;
            LpRow row = box;
            if (isMin)
                row.lower = static_cast<double>(boxLow_[k] - eggBox_[k]);
            else
                row.upper = static_cast<double>(boxHigh_[k] - eggBox_[k]);
            if (elastic) addSlack(row, isMin, kMissPenalty);
            m.addRow(row);
        }
    }
    if (options.near != nullptr) onLattice(m, *options.near);
    return m;
}

Optimizer::TrueWindow Optimizer::trueWindow(int k) const {
    TrueWindow w;
    int decimals = 0;
    for (const Column& c : cols_)
        if (c.value[k].micros != 0) decimals = std::max(decimals, c.value[k].decimals);
    w.grid = pow10(6 - decimals);
    if (hasMin_[k])
        w.low = ceilDiv(ceilDiv(targetTimes1e13(k, true) - eggExact_[k], 10000), w.grid);
    if (hasMax_[k])
        w.high = floorDiv(floorDiv(targetTimes1e13(k, false) - eggExact_[k], 10000), w.grid);
    return w;
}

const IntegerLattice* Optimizer::latticeFor(const std::vector<bool>& free,
                                            const std::vector<double>& near) const {
    const std::size_t n = cols_.size();
    const auto count = static_cast<std::size_t>(std::count(free.begin(), free.end(), true));
    if (count < 3 || count > kLatticeMost) return nullptr;
    // The same free candidates come back in several models of one search.
    const auto known = lattices_.find(free);
    if (known != lattices_.end()) return &known->second;
    std::int64_t fixedSum = 0;
    for (std::size_t i = 0; i < n; ++i)
        if (!free[i]) fixedSum += cols_[i].lowT;
    std::vector<std::vector<std::int64_t>> rows{std::vector<std::int64_t>(count, 1)};
    std::vector<std::int64_t> rhs{1000 - fixedSum};
    for (int k = 0; k < kNutrients; ++k) {
        if (!hasMin_[k] || !hasMax_[k]) continue;
        const TrueWindow w = trueWindow(k);
        if (w.low != w.high) continue;
        std::vector<std::int64_t> row;
        Int128 rest = w.low;
        for (std::size_t i = 0; i < n; ++i) {
            const Int128 a = cols_[i].value[k].micros / w.grid;
            if (free[i])
                row.push_back(static_cast<std::int64_t>(a));
            else
                rest -= a * cols_[i].lowT;
        }
        rows.push_back(row);
        rhs.push_back(static_cast<std::int64_t>(rest));
    }
    IntegerLattice lat;
    if (rows.size() >= 2) {
        std::vector<double> wish;
        for (std::size_t i = 0; i < n; ++i)
            if (free[i]) wish.push_back(near[i]);
        lat = integerLattice(rows, rhs, wish);
    }
    return &lattices_.emplace(free, std::move(lat)).first->second;
}

// A true content held exactly (its window one grid step wide) is an equation
// with large coefficients; its shares become whole steps along the lattice of
// its solutions, and the shares themselves continuous columns tied to them.
void Optimizer::onLattice(LpModel& m, const std::vector<double>& near) const {
    std::vector<bool> isFree(cols_.size());
    std::vector<std::size_t> free;
    for (std::size_t i = 0; i < cols_.size(); ++i)
        if (m.colLower[i] < m.colUpper[i]) {
            isFree[i] = true;
            free.push_back(i);
        }
    const IntegerLattice* lat = latticeFor(isFree, near);
    if (lat == nullptr) return;
    if (lat->status == IntegerLattice::NoSolution) {
        // No whole mix meets these contents: a row no share can meet says so.
        m.addRow({{static_cast<int>(free[0])}, {1}, m.colUpper[free[0]] + 1, kLpInfinity});
        return;
    }
    if (lat->status != IntegerLattice::Found) return;
    for (std::size_t i : free) m.integer[i] = false;
    std::vector<int> lambda;
    for (std::size_t j = 0; j < lat->basis.size(); ++j)
        lambda.push_back(m.addColumn(-kLpInfinity, kLpInfinity, 0, true));
    for (std::size_t f = 0; f < free.size(); ++f) {
        LpRow row{{static_cast<int>(free[f])}, {1}, 0, 0};
        for (std::size_t j = 0; j < lat->basis.size(); ++j)
            if (lat->basis[j][f] != 0) {
                row.columns.push_back(lambda[j]);
                row.values.push_back(-static_cast<double>(lat->basis[j][f]));
            }
        row.lower = row.upper = static_cast<double>(lat->point[f]);
        m.addRow(row);
    }
}

std::vector<int> Optimizer::walkToBox(const std::vector<int>& start, const std::vector<bool>& free,
                                      const std::vector<double>& near,
                                      const KeepGoing& keepGoing) const {
    // Steps along the lattice keep every exact content; the walk looks for
    // one that also shows the box's figures and keeps the other targets.
    for (std::size_t i = 0; i < cols_.size(); ++i)
        if (!free[i] && start[i] != cols_[i].lowT) return {};
    const IntegerLattice* lat = latticeFor(free, near);
    if (lat == nullptr || lat->status != IntegerLattice::Found) return {};
    std::vector<std::size_t> index;
    for (std::size_t i = 0; i < cols_.size(); ++i)
        if (free[i]) index.push_back(i);
    // The held candidates' part of each content and box figure, once.
    std::array<Int128, kNutrients> heldW{};
    std::array<std::int64_t, kNutrients> heldBox{};
    const auto rowFigure = [](Int128 v) {  // half to even, as the box rounds each row
        Int128 y = floorDiv(v, 1000000000);
        const Int128 rest = v - y * 1000000000;
        if (rest * 2 > 1000000000 || (rest * 2 == 1000000000 && y % 2 != 0)) ++y;
        return static_cast<std::int64_t>(y);
    };
    std::array<TrueWindow, kNutrients> window{};
    for (int k = 0; k < kNutrients; ++k) {
        window[k] = trueWindow(k);
        heldBox[k] = eggBox_[k];
        for (std::size_t i = 0; i < cols_.size(); ++i)
            if (!free[i]) {
                const Int128 v = Int128(cols_[i].value[k].micros) * start[i];
                heldW[k] += v;
                heldBox[k] += rowFigure(v);
            }
    }
    // Box figures and true contents missed, in whole figures and grid steps.
    const auto shortfall = [&](const std::vector<int>& t) {
        Int128 out = 0;
        for (int k = 0; k < kNutrients; ++k) {
            if (!hasMin_[k] && !hasMax_[k]) continue;
            Int128 w = heldW[k];
            std::int64_t box = heldBox[k];
            for (std::size_t i : index) {
                const Int128 v = Int128(cols_[i].value[k].micros) * t[i];
                w += v;
                box += rowFigure(v);
            }
            const Int128 steps = floorDiv(w, window[k].grid);
            if (hasMin_[k]) out += std::max<Int128>(0, boxLow_[k] - box) + (steps < window[k].low);
            if (hasMax_[k])
                out += std::max<Int128>(0, box - boxHigh_[k]) + (steps > window[k].high);
        }
        return out;
    };
    const auto stepped = [&](const std::vector<int>& from, std::size_t j, int sign,
                             std::vector<int>& to) {
        to = from;
        for (std::size_t f = 0; f < index.size(); ++f) {
            const std::size_t i = index[f];
            to[i] += sign * static_cast<int>(lat->basis[j][f]);
            if (to[i] < cols_[i].lowT || to[i] > cols_[i].highT) return false;
        }
        return true;
    };
    std::vector<int> t = start, next;
    Int128 score = shortfall(t);
    std::mt19937 rng(1);
    const auto begin = std::chrono::steady_clock::now();
    for (int step = 0; score > 0; ++step) {
        if (step % 16 == 0 &&
            ((keepGoing && !keepGoing()) || std::chrono::steady_clock::now() - begin > kWalkBudget))
            return {};
        // A step that helps, else one that does no harm (the walk crosses the
        // plateaus of whole figures), else any.
        std::vector<std::vector<int>> better, level, any;
        Int128 bestScore = score;
        for (std::size_t j = 0; j < lat->basis.size(); ++j)
            for (int sign : {1, -1}) {
                if (!stepped(t, j, sign, next)) continue;
                const Int128 s = shortfall(next);
                if (s < bestScore) {
                    bestScore = s;
                    better.assign(1, next);
                } else if (s == score) {
                    level.push_back(next);
                } else {
                    any.push_back(next);
                }
            }
        const auto& pool = !better.empty() ? better : !level.empty() ? level : any;
        if (pool.empty()) return {};
        t = pool[rng() % pool.size()];
        score = shortfall(t);
    }
    return t;
}

// ---- answers ----------------------------------------------------------------

bool Optimizer::explainInfeasible(MixAnswer& answer, const KeepGoing& keepGoing) {
    // Deletion filter: a bound whose removal keeps the problem infeasible is not
    // needed for the conflict. Candidate bounds first as one block, then blocks
    // of halving size, so a thousand bounds take a few dozen solves, not a thousand.
    // Stopped early, the bounds kept so far still conflict, perhaps not all needed.
    std::vector<Bound> active = allBounds();
    bool stopped = false;
    const auto infeasible = [&](const std::vector<Bound>& bounds) {
        if (stopped) return false;
        const LpStatus st = solver_.solveContinuous(continuousModel(bounds).lp, keepGoing).status;
        stopped = st == LpStatus::Stopped;
        return st == LpStatus::Infeasible;
    };
    std::vector<Bound> targetsOnly;
    for (const Bound& b : active)
        if (b.kind == Bound::NutMin || b.kind == Bound::NutMax) targetsOnly.push_back(b);
    if (infeasible(targetsOnly)) active = targetsOnly;
    for (std::size_t block = std::max<std::size_t>(1, active.size() / 2);; block /= 2) {
        for (std::size_t i = 0; i < active.size();) {
            const std::size_t end = std::min(active.size(), i + block);
            std::vector<Bound> without(active.begin(),
                                       active.begin() + static_cast<std::ptrdiff_t>(i));
            without.insert(without.end(), active.begin() + static_cast<std::ptrdiff_t>(end),
                           active.end());
            if (infeasible(without))
                active = std::move(without);
            else
                i = end;
        }
        if (block == 1 || stopped) break;
    }
    for (const Bound& b : active) answer.conflicting.push_back(boundRef(b));
    return !stopped;
}

void Optimizer::fillReachable(MixAnswer& answer, const KeepGoing& keepGoing) {
    std::vector<Bound> candidateBounds;
    for (const Bound& b : allBounds())
        if (b.kind != Bound::NutMin && b.kind != Bound::NutMax) candidateBounds.push_back(b);
    const ContinuousModel base = continuousModel(candidateBounds);
    const LpStatus st = solver_.solveContinuous(base.lp, keepGoing).status;
    if (st == LpStatus::Stopped) return;
    if (st != LpStatus::Optimal) {
        // The candidates' own bounds exclude every mix: nothing is reachable.
        for (int k = 0; k < kNutrients; ++k) answer.reach.push_back({k, false, 0, 0});
        return;
    }
    for (int k = 0; k < kNutrients; ++k) {
        const double egg = static_cast<double>(eggExact_[k]) / 1e13;
        LpModel m = base.lp;
        const LpRow& row = m.rows[static_cast<std::size_t>(base.nutrientRow[k])];
        double low = 0, high = 0;
        for (int sign : {1, -1}) {
            std::fill(m.cost.begin(), m.cost.end(), 0.0);
            for (std::size_t j = 0; j < row.columns.size(); ++j)
                m.cost[static_cast<std::size_t>(row.columns[j])] = sign * row.values[j];
            const LpSolution s = solver_.solveContinuous(m, keepGoing);
            if (s.status != LpStatus::Optimal) return;
            (sign > 0 ? low : high) = sign * s.objective + egg;
        }
        answer.reach.push_back({k, true, low, high});
    }
}

void Optimizer::fillRoles(MixAnswer& answer, const LpSolution& lp) {
    const ContinuousModel model = continuousModel(allBounds());
    const LpModel& m = model.lp;
    std::vector<BoundRef> usedUp;
    for (std::size_t i = 0; i < cols_.size(); ++i) {
        const Candidate& c = input_.candidates[i];
        const double s = lp.x[i], rc = lp.reducedCost[i];
        CandidateRole role{c.name(), formatRounded(s, 2, locale_) + " %", {}, {}};
        const bool atLower = s <= m.colLower[i] + kEps;
        const bool atUpper = s >= m.colUpper[i] - kEps;
        if (cols_[i].isFixed) {
            role.kind = Role::Fixed;
        } else if (atLower && rc > 1e-9) {
            role.kind = m.colLower[i] > 0 ? Role::OnlyMinimum : Role::Out;
            role.priceFigure = cols_[i].price - 100 * rc;
        } else if (atUpper && rc < -1e-9) {
            role.kind = Role::AtLimit;
            role.priceFigure = cols_[i].price - 100 * rc;
            usedUp.push_back(BoundRef::usedUp(c.name(), m.colUpper[i]));
        } else if (s > kEps) {
            role.kind = Role::SetByTargets;
            // Cost ranging: the prices over which the continuous mix keeps its ingredients.
            if (i < lp.costLow.size()) {
                role.hasRange = true;
                role.rangeLow = std::max(0.0, lp.costLow[i] * 100);
                role.rangeHigh = lp.costHigh[i] * 100;
            }
        } else {
            role.kind = Role::OutTied;
            role.priceFigure = cols_[i].price;
        }
        answer.roles.push_back(role);
    }
    for (int k = 0; k < kNutrients; ++k) {
        const auto row = static_cast<std::size_t>(model.nutrientRow[k]);
        const double y = lp.rowDual[row];
        if (std::fabs(y) <= 1e-9) continue;
        const bool isMin = y > 0;
        if (!(isMin ? hasMin_[k] : hasMax_[k])) continue;
        ShadowPrice sp;
        sp.ref = targetRef(k, isMin);
        sp.euroPerPoint = y;
        // Right-hand-side ranging: the targets over which this price per point holds.
        if (row < lp.rowLow.size()) {
            const double egg = static_cast<double>(eggExact_[k]) / 1e13;
            sp.hasRange = true;
            sp.validFrom = std::max(0.0, lp.rowLow[row] + egg);
            sp.validTo = std::min(100.0, lp.rowHigh[row] + egg);
        }
        answer.shadows.push_back(sp);
        answer.priceSetters.push_back(BoundRef::of(sp.ref));
    }
    answer.priceSetters.insert(answer.priceSetters.end(), usedUp.begin(), usedUp.end());
    answer.verdict = answer.priceSetters.empty() ? Verdict::NothingBinds : Verdict::Binding;
}

MixAnswer Optimizer::continuous(const KeepGoing& keepGoing) {
    MixAnswer answer;
    LpModel model = continuousModel(allBounds()).lp;
    model.ranging = true;
    const LpSolution lp = solver_.solveContinuous(model, keepGoing);
    if (lp.status == LpStatus::Stopped) {
        answer.outcome = Outcome::Stopped;
        return answer;
    }
    if (lp.status == LpStatus::Infeasible) {
        answer.outcome = Outcome::Infeasible;
        const bool complete = explainInfeasible(answer, keepGoing);
        fillReachable(answer, keepGoing);
        answer.verdict = complete ? Verdict::Conflict : Verdict::ConflictStopped;
        putInWords(answer, locale_);
        return answer;
    }
    if (lp.status != LpStatus::Optimal) throw AppError(tx(kSolverFailed));
    answer.outcome = Outcome::Continuous;
    answer.shares.assign(lp.x.begin(), lp.x.begin() + static_cast<std::ptrdiff_t>(cols_.size()));
    answer.pricePerKg = lp.objective;
    fillRoles(answer, lp);
    putInWords(answer, locale_);
    return answer;
}

void Optimizer::fillOneDecimal(MixAnswer& answer, const std::vector<int>& tenths) {
    answer.tenths = tenths;
    answer.pricePerKg = static_cast<double>(cost(tenths) * priceUnit_) / 1e9;
    answer.trueContent = trueContent(answer.tenths);
    answer.boxFigure = boxFigures(answer.tenths);
}

Int128 Optimizer::cost(const std::vector<int>& tenths) const {
    Int128 c = 0;
    for (std::size_t i = 0; i < tenths.size(); ++i)
        c += Int128(tenths[i]) * (cols_[i].priceMicros / priceUnit_);
    return c;
}

std::vector<int> Optimizer::toTenths(const std::vector<double>& x) const {
    std::vector<int> t;
    for (std::size_t i = 0; i < cols_.size(); ++i) t.push_back(static_cast<int>(std::lround(x[i])));
    return t;
}

bool Optimizer::noMixCanKeep() const {
    const std::size_t n = cols_.size();
    for (int k = 0; k < kNutrients; ++k) {
        if (!hasMin_[k] && !hasMax_[k]) continue;
        // The box: a whole number Σ y_i, each row's y_i rising with its share.
        Int128 yLow = 0, yHigh = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const Int128 v = cols_[i].value[k].micros;
            yLow += floorDiv(v * cols_[i].lowT, 1000000000);
            yHigh += ceilDiv(v * cols_[i].highT, 1000000000);
        }
        if (hasMin_[k]) yLow = std::max(yLow, Int128(boxLow_[k] - eggBox_[k]));
        if (hasMax_[k]) yHigh = std::min(yHigh, Int128(boxHigh_[k] - eggBox_[k]));
        if (yLow > yHigh) return true;
        // The true content: W = Σ tenths × value (millionths) with Σ tenths = 1000
        // lies in base + g·Z, g the common divisor of the free values' differences.
        Int128 base = 0, g = 0, rest = 1000;
        std::int64_t first = -1;
        for (std::size_t i = 0; i < n; ++i) {
            const std::int64_t v = cols_[i].value[k].micros;
            base += Int128(cols_[i].lowT) * v;
            rest -= cols_[i].lowT;
            if (cols_[i].highT <= cols_[i].lowT) continue;
            if (first < 0)
                first = v;
            else
                g = std::gcd(static_cast<std::int64_t>(g), v > first ? v - first : first - v);
        }
        if (first < 0 || rest < 0) continue;  // the sum's own check says so
        base += rest * first;
        Int128 wLow = std::numeric_limits<std::int64_t>::min(), wHigh = -wLow;
        if (hasMin_[k]) wLow = ceilDiv(targetTimes1e13(k, true) - eggExact_[k], 10000);
        if (hasMax_[k]) wHigh = floorDiv(targetTimes1e13(k, false) - eggExact_[k], 10000);
        if (wLow > wHigh) return true;
        if (g == 0) {
            if (base < wLow || base > wHigh) return true;
        } else if (hasMin_[k] && hasMax_[k]) {
            Int128 shift = (base - wLow) % g;
            if (shift < 0) shift += g;
            if (wLow + shift > wHigh) return true;
        }
    }
    return false;
}

Optimizer::Search Optimizer::searchOneDecimal(const KeepGoing& keepGoing) {
    Search r;
    // Keeps a mix only when it holds every target exactly and is cheaper, in whole units.
    const auto take = [&](const LpSolution& s) {
        if (s.x.empty()) return false;
        const std::vector<int> t = toTenths(s.x);
        if (!keeps(t)) return false;
        if (r.tenths.empty() || cost(t) < cost(r.tenths)) r.tenths = t;
        return true;
    };
    // The relaxation of the true content alone bounds every one-decimal mix from below.
    const LpModel trueOnly = integerModel({.withBox = false});
    const LpSolution relax = solver_.solveContinuous(trueOnly, keepGoing);
    lattices_.clear();
    if (relax.status == LpStatus::Stopped) return r.stop();
    if (relax.status == LpStatus::Infeasible || noMixCanKeep()) return r.none();
    if (relax.status != LpStatus::Optimal) throw AppError(tx(kSolverFailed));
    // A whole number of units at least; the margin covers the simplex's rounding.
    const double relaxUnits = relax.objective / unitValue_;
    r.bound = std::ceil(relaxUnits - 1e-6 - 1e-9 * std::fabs(relaxUnits));
    const auto provenByBound = [&] {
        return !r.tenths.empty() && static_cast<double>(cost(r.tenths)) <= r.bound;
    };

    // Reduced-cost fixing: with the relaxation's bound z and a mix of cost c, a
    // candidate whose reduced cost for one tenth exceeds c - z cannot be in any
    // cheaper mix, so it stays at its lowest share. Only on a proven,
    // non-negative gap: the bound above the mix means the figures disagree, and
    // then nothing is left out.
    const auto fixedByGap = [&](const std::vector<int>* known) {
        std::vector<bool> fixed(cols_.size(), false);
        if (known == nullptr) return fixed;
        const double gap = static_cast<double>(cost(*known)) - relaxUnits;
        if (gap < 0) return fixed;
        for (std::size_t i = 0; i < cols_.size(); ++i) {
            const bool atLow = relax.x[i] <= cols_[i].lowT + 1e-9;
            fixed[i] = atLow && relax.reducedCost[i] / unitValue_ > gap + 1e-6 * (1 + gap);
        }
        return fixed;
    };
    std::vector<std::size_t> promising(cols_.size());
    for (std::size_t i = 0; i < promising.size(); ++i) promising[i] = i;
    std::sort(promising.begin(), promising.end(), [&](std::size_t a, std::size_t b) {
        return relax.reducedCost[a] < relax.reducedCost[b];
    });
    // The candidates a small model leaves free: those of the known mix, then
    // the most promising up to kRestricted; only those not held by their bounds.
    const auto mostPromising = [&](const std::vector<int>& known) {
        std::vector<bool> free(cols_.size(), false);
        std::size_t count = 0;
        const auto add = [&](std::size_t i) {
            if (free[i] || cols_[i].lowT >= cols_[i].highT) return;
            free[i] = true;
            ++count;
        };
        for (std::size_t i = 0; i < known.size(); ++i)
            if (known[i] > cols_[i].lowT) add(i);
        for (std::size_t j = 0; j < promising.size() && count < kRestricted; ++j) add(promising[j]);
        return free;
    };
    // The cheapest whole mix of a model, given one that meets it (or none).
    // Many candidates still free: a small model over the most promising ones
    // first finds a cheaper mix, and with it a smaller gap that fixes more.
    // Stopped: the best found so far. Infeasible with a known mix: that is it.
    const auto cheapest = [&](IntegerModelOptions options, std::vector<int> known,
                              bool& stopped) -> std::vector<int> {
        stopped = false;
        options.near = &relax.x;
        const auto cheaperOnly = [&](LpModel m) {
            if (!known.empty()) m.cutoff = (static_cast<double>(cost(known)) - 0.5) * unitValue_;
            return m;
        };
        const auto better = [&](const LpSolution& s) {
            if (s.x.empty()) return;
            const std::vector<int> t = toTenths(s.x);
            if (known.empty() || cost(t) < cost(known)) known = t;
        };
        std::vector<bool> out = fixedByGap(known.empty() ? nullptr : &known);
        if (cols_.size() > kRestricted &&
            static_cast<std::size_t>(std::count(out.begin(), out.end(), false)) > kRestricted) {
            std::vector<bool> restricted = mostPromising(known);
            restricted.flip();
            // With a mix known, this is only a better one: it gets a short
            // budget, the full model does the proof. Without, it is the way to
            // a first mix.
            bool budgetOver = false;
            IntegerModelOptions small = options;
            small.fixedOut = &restricted;
            const LpSolution s = solver_.solveInteger(
                cheaperOnly(integerModel(small)),
                known.empty() ? keepGoing : within(keepGoing, kFirstMixBudget, budgetOver));
            better(s);
            if (s.status == LpStatus::Stopped && !budgetOver) {
                stopped = true;
                return known;
            }
            out = fixedByGap(known.empty() ? nullptr : &known);
        }
        options.fixedOut = &out;
        const LpSolution s = solver_.solveInteger(cheaperOnly(integerModel(options)), keepGoing);
        better(s);
        if (s.status == LpStatus::Stopped) stopped = true;
        if (s.status == LpStatus::Failed) throw AppError(tx(kSolverFailed));
        return known;
    };

    // The true content alone first: when its cheapest mix also keeps the box
    // figures, it is the answer, and that model is far smaller. Its own
    // cheapest mix, which may miss the box, only bounds the search.
    bool stopped = false;
    const std::vector<int> first = cheapest({.withBox = false}, {}, stopped);
    if (stopped) {
        if (!first.empty() && keeps(first)) r.tenths = first;
        return r.stop();
    }
    if (first.empty()) return r.none();
    if (keeps(first)) {
        r.tenths = first;
        return r.proven();
    }

    // A mix that keeps the box for sure: the true content half a point per
    // used row inside the box's bounds. Cheap to find, and a good bound.
    std::array<double, kNutrients> marginMin{}, marginMax{};
    std::vector<int> current = first;
    for (int round = 0; round < 6 && r.tenths.empty(); ++round) {
        const auto box = boxFigures(current);
        for (int k = 0; k < kNutrients; ++k) {
            if (hasMin_[k] && box[k] < boxLow_[k]) marginMin[k] += 0.5;
            if (hasMax_[k] && box[k] > boxHigh_[k]) marginMax[k] += 0.5;
        }
        const LpSolution s = solver_.solveInteger(integerModel({.withBox = false,
                                                                .boxMargin = &marginMin,
                                                                .boxMarginMax = &marginMax,
                                                                .near = &relax.x}),
                                                  keepGoing);
        if (s.status == LpStatus::Stopped) {
            take(s);
            return r.stop();
        }
        if (s.x.empty()) break;
        current = toTenths(s.x);
        take(s);
    }
    if (provenByBound()) return r.proven();
    // With exact contents the margins above cannot move: steps along their
    // lattice from the true content's cheapest mix can, and give the whole
    // model a first mix to cut at.
    if (r.tenths.empty()) {
        // Over the free candidates, or with many, the mix's own and the most promising.
        std::vector<bool> free(cols_.size());
        for (std::size_t i = 0; i < cols_.size(); ++i) free[i] = cols_[i].lowT < cols_[i].highT;
        if (static_cast<std::size_t>(std::count(free.begin(), free.end(), true)) > kLatticeMost)
            free = mostPromising(first);
        const std::vector<int> walked = walkToBox(first, free, relax.x, keepGoing);
        if (!walked.empty() && keeps(walked)) r.tenths = walked;
        if (provenByBound()) return r.proven();
    }

    // Then the whole model, the box's rounding included.
    const std::vector<int> best = cheapest({}, r.tenths, stopped);
    if (!best.empty() && keeps(best) && (r.tenths.empty() || cost(best) < cost(r.tenths)))
        r.tenths = best;
    if (stopped) return r.stop();
    // A mix the exact check refuses proves nothing; the nearest-mix search
    // then shows what it misses.
    if (!best.empty() && !keeps(best)) return r;
    return r.tenths.empty() ? r.none() : r.proven();
}

MixAnswer Optimizer::solve(const KeepGoing& keepGoing) {
    return oneDecimal(continuous(keepGoing), keepGoing);
}

MixAnswer Optimizer::oneDecimal(MixAnswer answer, const KeepGoing& keepGoing) {
    if (answer.outcome == Outcome::Infeasible || answer.outcome == Outcome::Stopped) return answer;
    const Search found = searchOneDecimal(keepGoing);
    if (!found.tenths.empty()) {
        fillOneDecimal(answer, found.tenths);
        answer.missed = misses(answer.tenths);
        answer.outcome = found.isProven ? Outcome::Optimal : Outcome::Stopped;
        // How much dearer than the cheapest one-decimal mix it can be at most.
        const double units = std::max(0.0, static_cast<double>(cost(found.tenths)) - found.bound);
        answer.gapPerKg = found.isProven ? 0 : units * static_cast<double>(priceUnit_) / 1e9;
        putInWords(answer, locale_);
        return answer;
    }
    if (found.stopped) {
        answer.outcome = Outcome::Stopped;
        return answer;
    }
    // No one-decimal mix keeps every target: the closest one, and by how much it misses.
    answer.outcome = Outcome::TargetsMissed;
    // A quarter second of search, then the best found, said as such.
    bool budgetOver = false;
    const KeepGoing nearest = within(keepGoing, kNearestBudget, budgetOver);
    // Where only a box window holds no whole figure, the nearest mix is the
    // cheapest that keeps the rest and shows the nearest figures: the same
    // exact search, proven where it ends in time.
    // The elastic model below keeps the widened windows too: a box figure is
    // then counted missed only beyond the nearest whole figure.
    // The targets' own windows come back however the search ends (what is
    // shown below is measured on the targets themselves).
    struct Restore {
        Optimizer& o;
        const std::array<std::int64_t, kNutrients> low, high;
        ~Restore() {
            o.boxLow_ = low;
            o.boxHigh_ = high;
        }
    };
    const Restore targetWindows{*this, boxLow_, boxHigh_};
    if (widenEmptyBoxWindows()) {
        const Search widened = searchOneDecimal(nearest);
        if (!widened.tenths.empty() && widened.isProven) {
            fillOneDecimal(answer, widened.tenths);
            answer.missed = misses(answer.tenths);
            answer.verdict = Verdict::NearestShown;
            putInWords(answer, locale_);
            return answer;
        }
    }
    const LpSolution ip = solver_.solveInteger(integerModel({.elastic = true}), nearest);
    const bool stopped = ip.status == LpStatus::Stopped;
    if (ip.x.empty()) {
        answer.tenths.clear();
        answer.missed = {Miss::of(!stopped     ? Miss::NoMixWithinBounds
                                  : budgetOver ? Miss::NearestNotFound
                                               : Miss::NearestStopped)};
    } else {
        fillOneDecimal(answer, toTenths(ip.x));
        answer.missed = misses(answer.tenths);
    }
    answer.verdict = !stopped     ? Verdict::NearestShown
                     : budgetOver ? Verdict::NearerMayExist
                                  : Verdict::NearestStopped;
    putInWords(answer, locale_);
    return answer;
}

}  // namespace tz
