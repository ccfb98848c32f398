#include "formulation/optimizer.h"

#include <algorithm>
#include <cmath>

#include "mix/mix_totals.h"
#include "mix/recipe_grid.h"
#include "platform/errors.h"
#include "platform/numbers.h"

namespace tz {

namespace {

constexpr const char* kNoCandidates = "Es sind keine Zutaten zum Optimieren ausgewählt.";
constexpr const char* kFixedTooFine =
    "Der feste Anteil von %s hat mehr als eine Nachkommastelle; ein Rezept wird mit einer "
    "Nachkommastelle getippt.";
constexpr const char* kNoOneDecimalMix =
    "Keine Mischung mit einer Nachkommastelle hält die Grenzen der Zutaten ein.";
constexpr const char* kSolverFailed = "Der Löser hat keine Antwort gefunden.";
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
    if (input.candidates.empty()) throw AppError(kNoCandidates);
    for (const Candidate& c : input.candidates) {
        forIngredient(c, [&] {
            price_.push_back(parseFloat(c.price, locale));
            std::array<ExactDecimal, kNutrients> v;
            for (int k = 0; k < kNutrients; ++k) v[k] = parseExact(c.nutrients[k], locale);
            value_.push_back(v);
            int low = 0, high = 1000;
            double lowP = 0, highP = 100;
            const bool fixed = !c.fixed.empty();
            bool upper = false, lower = false;
            if (auto u = tryParseFloat(c.upper, locale)) {
                const ExactDecimal e = parseExact(c.upper, locale);
                upper = true;
                highP = *u;
                high = static_cast<int>(std::min<Int128>(1000, floorDiv(e.micros, 100000)));
            }
            if (fixed) {
                const ExactDecimal f = parseExact(c.fixed, locale);
                if (f.micros % 100000 != 0) throw AppError(formatMessage(kFixedTooFine, c.name()));
                const auto t = static_cast<int>(f.micros / 100000);
                low = std::max(low, t);
                high = std::min(high, t);
                lowP = std::max(lowP, f.micros / 1e6);
                highP = std::min(highP, f.micros / 1e6);
            } else if (!c.minimum.empty()) {
                const ExactDecimal m = parseExact(c.minimum, locale);
                if (m.micros > 0) {
                    lower = true;
                    low = static_cast<int>(std::min<Int128>(1001, ceilDiv(m.micros, 100000)));
                    lowP = m.micros / 1e6;
                }
            }
            lowT_.push_back(low);
            highT_.push_back(high);
            lowP_.push_back(lowP);
            highP_.push_back(highP);
            hasUpper_.push_back(upper);
            hasLower_.push_back(lower);
            isFixed_.push_back(fixed);
            return 0;
        });
    }
    for (int k = 0; k < kNutrients; ++k) {
        if (!input.targets.min[k].empty()) {
            hasMin_[k] = true;
            min_[k] = parseExact(input.targets.min[k], locale);
        }
        if (!input.targets.max[k].empty()) {
            hasMax_[k] = true;
            max_[k] = parseExact(input.targets.max[k], locale);
        }
    }
    const EggInput& eggs = input.eggs;
    if (eggs.on && !eggs.eggsPerKg.empty()) {
        const ExactDecimal e = parseExact(eggs.eggsPerKg, locale);
        const std::array<const std::string*, 3> grams{&eggs.protein, &eggs.fat, &eggs.carbs};
        const double eggs_ = parseFloat(eggs.eggsPerKg, locale);
        for (int k = 0; k < 3; ++k) {
            const ExactDecimal g = parseExact(*grams[k], locale);
            // Grams per egg × eggs per kg as percent: e·g/10; here × 10^13.
            eggExact_[k] = Int128(e.micros) * g.micros;
            // The gauge adds the egg's own rounded figure, as the calculation does.
            eggBox_[k] = roundComputed(eggs_ * parseFloat(*grams[k], locale) * 100 / 1000);
        }
    }
}

std::string Optimizer::targetName(int k, bool isMin) const {
    return std::string(kNutrientNames[k]) + (isMin ? " min " : " max ") +
           (isMin ? input_.targets.min[k] : input_.targets.max[k]) + " %";
}

// ---- exact checks ---------------------------------------------------------

std::array<double, kNutrients> Optimizer::trueContent(const std::vector<int>& tenths) const {
    std::array<double, kNutrients> out{};
    for (int k = 0; k < kNutrients; ++k) {
        Int128 w = 0;
        for (std::size_t i = 0; i < tenths.size(); ++i)
            w += Int128(tenths[i]) * value_[i][k].micros;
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
        grid.setCell(ColProtein, r, c.nutrients[NutProtein]);
        grid.setCell(ColFat, r, c.nutrients[NutFat]);
        grid.setCell(ColCarbs, r, c.nutrients[NutCarbs]);
        grid.setCell(ColH2o, r, c.nutrients[NutSolubility]);
        ++r;
    }
    grid.setRowCount(r + 1);
    const MixTotals t = computeMixTotals(grid, false, "0", locale_);
    const std::array<double, kNutrients> sums{t.proteinPercent, t.fatPercent, t.carbohydratePercent,
                                              t.solubilityPercent};
    std::array<std::int64_t, kNutrients> out{};
    for (int k = 0; k < kNutrients; ++k)
        out[k] = roundComputed(static_cast<double>(eggBox_[k]) + sums[k]);
    return out;
}

Int128 Optimizer::targetTimes1e13(int k, bool isMin) const {
    return Int128(isMin ? min_[k].micros : max_[k].micros) * 10000000;
}

std::vector<std::string> Optimizer::missedTargets(const std::vector<int>& tenths) const {
    std::vector<std::string> out;
    const auto box = boxFigures(tenths);
    for (int k = 0; k < kNutrients; ++k) {
        Int128 w = 0;
        for (std::size_t i = 0; i < tenths.size(); ++i)
            w += Int128(tenths[i]) * value_[i][k].micros;
        const Int128 content = w * 10000 + eggExact_[k];  // percent × 10^13
        for (bool isMin : {true, false}) {
            if (!(isMin ? hasMin_[k] : hasMax_[k])) continue;
            const Int128 target = targetTimes1e13(k, isMin);
            const Int128 miss = isMin ? target - content : content - target;
            if (miss > 0)
                out.push_back(targetName(k, isMin) + ": wahrer Gehalt " +
                              formatRounded(static_cast<double>(content) / 1e13, 3, locale_) +
                              " %, " + formatRounded(static_cast<double>(miss) / 1e13, 3, locale_) +
                              " Prozentpunkte " + (isMin ? "zu wenig" : "zu viel"));
            const Int128 shown = Int128(box[k]) * kMillion;
            const Int128 limit = isMin ? min_[k].micros : max_[k].micros;
            const Int128 boxMiss = isMin ? limit - shown : shown - limit;
            if (boxMiss > 0)
                out.push_back(targetName(k, isMin) + ": die Kalkulation zeigt " +
                              std::to_string(box[k]) + " %, " +
                              formatRounded(static_cast<double>(boxMiss) / 1e6, 3, locale_) +
                              " Prozentpunkte " + (isMin ? "zu wenig" : "zu viel"));
        }
    }
    return out;
}

// ---- models -----------------------------------------------------------------

std::vector<Optimizer::Bound> Optimizer::allBounds() const {
    std::vector<Bound> out;
    for (std::size_t i = 0; i < price_.size(); ++i) {
        const int n = static_cast<int>(i);
        if (hasUpper_[i]) out.push_back({Bound::Upper, n});
        if (hasLower_[i]) out.push_back({Bound::Lower, n});
        if (isFixed_[i]) out.push_back({Bound::Fixed, n});
    }
    for (int k = 0; k < kNutrients; ++k) {
        if (hasMin_[k]) out.push_back({Bound::NutMin, k});
        if (hasMax_[k]) out.push_back({Bound::NutMax, k});
    }
    return out;
}

std::string Optimizer::boundName(const Bound& b) const {
    const Candidate* c = b.kind <= Bound::Fixed ? &input_.candidates[b.index] : nullptr;
    switch (b.kind) {
        case Bound::Upper:
            return c->name() + " höchstens " + c->upper + " %";
        case Bound::Lower:
            return c->name() + " mindestens " + c->minimum + " %";
        case Bound::Fixed:
            return c->name() + " fest " + c->fixed + " %";
        case Bound::NutMin:
            return targetName(b.index, true);
        case Bound::NutMax:
            return targetName(b.index, false);
    }
    return {};
}

LpModel Optimizer::continuousModel(const std::vector<Bound>& active) const {
    LpModel m;
    const std::size_t n = price_.size();
    for (std::size_t i = 0; i < n; ++i) m.addColumn(0, 100, price_[i] / 100, false);
    std::array<bool, kNutrients> useMin{}, useMax{};
    for (const Bound& b : active) {
        const auto i = static_cast<std::size_t>(b.index);
        switch (b.kind) {
            case Bound::Upper:
                m.colUpper[i] = std::min(m.colUpper[i], highP_[i]);
                break;
            case Bound::Lower:
                m.colLower[i] = std::max(m.colLower[i], lowP_[i]);
                break;
            case Bound::Fixed:
                m.colLower[i] = std::max(m.colLower[i], lowP_[i]);
                m.colUpper[i] = std::min(m.colUpper[i], highP_[i]);
                break;
            case Bound::NutMin:
                useMin[i] = true;
                break;
            case Bound::NutMax:
                useMax[i] = true;
                break;
        }
    }
    m.addRow(sharesSumTo(n, 100));
    for (int k = 0; k < kNutrients; ++k) {
        LpRow row;
        for (std::size_t i = 0; i < n; ++i) {
            row.columns.push_back(static_cast<int>(i));
            row.values.push_back(static_cast<double>(value_[i][k].micros) / 1e8);
        }
        const double egg = static_cast<double>(eggExact_[k]) / 1e13;
        if (useMin[k]) row.lower = static_cast<double>(min_[k].micros) / 1e6 - egg;
        if (useMax[k]) row.upper = static_cast<double>(max_[k].micros) / 1e6 - egg;
        m.addRow(row);  // always present, so row k+1 is nutrient k
    }
    return m;
}

LpModel Optimizer::integerModel(bool elastic, bool withBox, const std::vector<bool>* fixedOut,
                                const std::array<double, kNutrients>* boxMargin,
                                const std::array<double, kNutrients>* boxMarginMax) const {
    LpModel m;
    const std::size_t n = price_.size();
    for (std::size_t i = 0; i < n; ++i) {
        const bool out = fixedOut != nullptr && (*fixedOut)[i];
        m.addColumn(lowT_[i], out ? std::min(lowT_[i], highT_[i]) : highT_[i], price_[i] / 1000,
                    true);
    }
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
        int decimals = 0;
        for (std::size_t i = 0; i < n; ++i)
            if (value_[i][k].micros != 0) decimals = std::max(decimals, value_[i][k].decimals);
        const Int128 grid = pow10(6 - decimals);
        for (bool isMin : {true, false}) {
            if (!(isMin ? hasMin_[k] : hasMax_[k])) continue;
            LpRow row;
            for (std::size_t i = 0; i < n; ++i)
                if (value_[i][k].micros != 0) {
                    row.columns.push_back(static_cast<int>(i));
                    row.values.push_back(static_cast<double>(value_[i][k].micros) / 1e6);
                }
            const Int128 need = targetTimes1e13(k, isMin) - eggExact_[k];
            if (isMin) {
                const Int128 w = ceilDiv(ceilDiv(need, 10000), grid) * grid;
                row.lower = (static_cast<double>(w) - static_cast<double>(grid) / 2) / 1e6;
            } else {
                const Int128 w = floorDiv(floorDiv(need, 10000), grid) * grid;
                row.upper = (static_cast<double>(w) + static_cast<double>(grid) / 2) / 1e6;
            }
            if (elastic) addSlack(row, isMin, kMissPenalty / 1000);
            m.addRow(row);
        }
        if (boxMargin != nullptr && !withBox) {
            LpRow row;
            for (std::size_t i = 0; i < n; ++i)
                if (value_[i][k].micros != 0) {
                    row.columns.push_back(static_cast<int>(i));
                    row.values.push_back(static_cast<double>(value_[i][k].micros) / 1e6);
                }
            const Int128 egg = Int128(eggBox_[k]) * kMillion;
            if (hasMin_[k])
                row.lower = (static_cast<double>(ceilDiv(min_[k].micros - egg, kMillion)) +
                             (*boxMargin)[k]) *
                            1000;
            if (hasMax_[k] && boxMarginMax != nullptr)
                row.upper = (static_cast<double>(floorDiv(max_[k].micros - egg, kMillion)) -
                             (*boxMarginMax)[k]) *
                            1000;
            m.addRow(row);
        }
        if (!withBox) continue;
        // The box: each row's figure y = Round(value × tenths / 1000), half to even.
        // y = 2q + r; a tie (|1000y − v·x| = 500) is allowed only for even y (r = 0).
        LpRow box;
        for (std::size_t i = 0; i < n; ++i) {
            const ExactDecimal& v = value_[i][k];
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
            const Int128 limit =
                Int128(isMin ? min_[k].micros : max_[k].micros) - Int128(eggBox_[k]) * kMillion;
            if (isMin)
                row.lower = static_cast<double>(ceilDiv(limit, kMillion));
            else
                row.upper = static_cast<double>(floorDiv(limit, kMillion));
            if (elastic) addSlack(row, isMin, kMissPenalty);
            m.addRow(row);
        }
    }
    return m;
}

// ---- answers ----------------------------------------------------------------

void Optimizer::explainInfeasible(MixAnswer& answer) {
    // Deletion filter: a bound whose removal keeps the problem infeasible is not
    // needed for the conflict. Candidate bounds first as one block, since there
    // may be a thousand of them.
    std::vector<Bound> active = allBounds();
    const auto infeasible = [&](const std::vector<Bound>& bounds) {
        return solver_.solveContinuous(continuousModel(bounds)).status == LpStatus::Infeasible;
    };
    std::vector<Bound> targetsOnly;
    for (const Bound& b : active)
        if (b.kind == Bound::NutMin || b.kind == Bound::NutMax) targetsOnly.push_back(b);
    if (infeasible(targetsOnly)) active = targetsOnly;
    for (std::size_t i = 0; i < active.size();) {
        std::vector<Bound> without = active;
        without.erase(without.begin() + static_cast<std::ptrdiff_t>(i));
        if (infeasible(without))
            active = std::move(without);
        else
            ++i;
    }
    for (const Bound& b : active) answer.conflict.push_back(boundName(b));
}

void Optimizer::fillReachable(MixAnswer& answer) {
    std::vector<Bound> candidateBounds;
    for (const Bound& b : allBounds())
        if (b.kind != Bound::NutMin && b.kind != Bound::NutMax) candidateBounds.push_back(b);
    LpModel base = continuousModel(candidateBounds);
    if (solver_.solveContinuous(base).status != LpStatus::Optimal) base = continuousModel({});
    for (int k = 0; k < kNutrients; ++k) {
        const double egg = static_cast<double>(eggExact_[k]) / 1e13;
        LpModel m = base;
        const LpRow& row = m.rows[static_cast<std::size_t>(k) + 1];
        double low = 0, high = 0;
        for (int sign : {1, -1}) {
            std::fill(m.cost.begin(), m.cost.end(), 0.0);
            for (std::size_t j = 0; j < row.columns.size(); ++j)
                m.cost[static_cast<std::size_t>(row.columns[j])] = sign * row.values[j];
            const LpSolution s = solver_.solveContinuous(m);
            (sign > 0 ? low : high) = sign * s.objective + egg;
        }
        answer.reachable.push_back(std::string(kNutrientNames[k]) + ": mit diesen Zutaten " +
                                   formatOneDecimal(low, locale_, 1) + " bis " +
                                   formatOneDecimal(high, locale_, -1) + " % erreichbar");
    }
}

void Optimizer::fillRoles(MixAnswer& answer, const LpSolution& lp) {
    const LpModel m = continuousModel(allBounds());
    std::vector<std::string> binding;
    for (std::size_t i = 0; i < price_.size(); ++i) {
        const Candidate& c = input_.candidates[i];
        const double s = lp.x[i], rc = lp.reducedCost[i];
        CandidateRole role{c.name(), formatRounded(s, 2, locale_) + " %", {}, {}};
        const bool atLower = s <= m.colLower[i] + kEps;
        const bool atUpper = s >= m.colUpper[i] - kEps;
        if (isFixed_[i]) {
            role.role = "fest vorgegeben";
        } else if (atLower && rc > 1e-9) {
            role.role = m.colLower[i] > 0 ? "nur mit seinem Mindestanteil im Mix" : "nicht im Mix";
            const double enter = price_[i] - 100 * rc;
            role.price = enter > 0 ? "lohnt unter " + formatFixed2(enter, locale_) + " €/kg"
                                   : "lohnt auch geschenkt nicht";
        } else if (atUpper && rc < -1e-9) {
            role.role = "bis zur Grenze eingesetzt";
            role.price = "bliebe so bis " + formatFixed2(price_[i] - 100 * rc, locale_) + " €/kg";
            binding.push_back(c.name() + " höchstens " + formatRounded(m.colUpper[i], 2, locale_) +
                              " %");
        } else if (s > kEps) {
            role.role = "im Mix, Anteil von den Zielen bestimmt";
        } else {
            role.role = "nicht im Mix (ebenso günstig)";
            role.price = "lohnt unter " + formatFixed2(price_[i], locale_) + " €/kg";
        }
        answer.roles.push_back(role);
    }
    std::vector<std::string> targets;
    for (int k = 0; k < kNutrients; ++k) {
        const double y = lp.rowDual[static_cast<std::size_t>(k) + 1];
        if (std::fabs(y) <= 1e-9) continue;
        const bool isMin = y > 0;
        if (!(isMin ? hasMin_[k] : hasMax_[k])) continue;
        ShadowPrice sp;
        sp.target = targetName(k, isMin);
        sp.euroPerPoint = y;
        const std::string amount = formatRounded(std::fabs(y), 3, locale_) + " €";
        sp.text = isMin ? "jeder Prozentpunkt mehr kostet " + amount +
                              " je kg, einer weniger spart " + amount
                        : "jeder Prozentpunkt mehr spart " + amount +
                              " je kg, einer weniger kostet " + amount;
        answer.shadows.push_back(sp);
        targets.push_back(sp.target);
    }
    targets.insert(targets.end(), binding.begin(), binding.end());
    if (targets.empty()) {
        answer.sentence =
            "Kein Ziel und keine Grenze treibt den Preis: der Mix nimmt die "
            "günstigsten Zutaten.";
    } else {
        std::string list;
        for (std::size_t i = 0; i < targets.size(); ++i)
            list += (i == 0 ? "" : i + 1 == targets.size() ? " und " : ", ") + targets[i];
        answer.sentence = "Den Preis bestimmen " + list + "; ohne " +
                          (targets.size() == 1 ? "diese Grenze" : "diese Grenzen") +
                          " wäre der Mix billiger.";
    }
}

MixAnswer Optimizer::continuous() {
    MixAnswer answer;
    const LpSolution lp = solver_.solveContinuous(continuousModel(allBounds()));
    if (lp.status == LpStatus::Infeasible) {
        answer.outcome = Outcome::Infeasible;
        explainInfeasible(answer);
        fillReachable(answer);
        std::string list;
        for (std::size_t i = 0; i < answer.conflict.size(); ++i)
            list += (i == 0 ? "" : ", ") + answer.conflict[i];
        answer.sentence = "Diese Grenzen passen nicht zusammen: " + list + ".";
        return answer;
    }
    if (lp.status != LpStatus::Optimal) throw AppError(kSolverFailed);
    answer.outcome = Outcome::Continuous;
    answer.shares.assign(lp.x.begin(), lp.x.begin() + static_cast<std::ptrdiff_t>(price_.size()));
    answer.pricePerKg = lp.objective;
    fillRoles(answer, lp);
    return answer;
}

void Optimizer::fillOneDecimal(MixAnswer& answer, const std::vector<double>& x) {
    answer.tenths.clear();
    for (std::size_t i = 0; i < price_.size(); ++i)
        answer.tenths.push_back(static_cast<int>(std::lround(x[i])));
    double price = 0;
    for (std::size_t i = 0; i < price_.size(); ++i) price += answer.tenths[i] * price_[i];
    answer.pricePerKg = price / 1000;
    answer.trueContent = trueContent(answer.tenths);
    answer.boxFigure = boxFigures(answer.tenths);
}

LpSolution Optimizer::searchOneDecimal(const KeepGoing& keepGoing) {
    // The true content alone first: when its cheapest mix also keeps the box
    // figures, it is the answer, and that model is far smaller.
    LpSolution first = solver_.solveInteger(integerModel(false, false, nullptr), keepGoing);
    if (first.x.empty()) return first;  // infeasible already without the box
    std::vector<int> tenths;
    for (std::size_t i = 0; i < price_.size(); ++i)
        tenths.push_back(static_cast<int>(std::lround(first.x[i])));
    if (missedTargets(tenths).empty()) return first;
    // A mix that keeps the box for sure: the true content half a point per
    // used row inside the box's bounds. Cheap to find, and a good bound.
    const auto toTenths = [&](const LpSolution& s) {
        std::vector<int> t;
        for (std::size_t i = 0; i < price_.size(); ++i)
            t.push_back(static_cast<int>(std::lround(s.x[i])));
        return t;
    };
    LpSolution incumbent;
    std::array<double, kNutrients> marginMin{}, marginMax{};
    std::vector<int> current = tenths;
    for (int round = 0; round < 6; ++round) {
        // Where the box missed, keep the true content further inside.
        const auto box = boxFigures(current);
        for (int k = 0; k < kNutrients; ++k) {
            const Int128 shown = Int128(box[k]) * kMillion;
            if (hasMin_[k] && shown < min_[k].micros) marginMin[k] += 0.5;
            if (hasMax_[k] && shown > max_[k].micros) marginMax[k] += 0.5;
        }
        LpSolution s = solver_.solveInteger(
            integerModel(false, false, nullptr, &marginMin, &marginMax), keepGoing);
        if (s.x.empty()) break;
        current = toTenths(s);
        if (missedTargets(current).empty()) {
            incumbent = s;
            break;
        }
    }
    // Reduced-cost fixing: with the relaxation's bound z and a mix that keeps
    // every target costing c, a candidate whose reduced cost for one tenth
    // exceeds c - z cannot be in any cheaper mix, so it stays at its lowest share.
    const LpModel trueOnly = integerModel(false, false, nullptr);
    const LpSolution relax = solver_.solveContinuous(trueOnly);
    if (relax.status != LpStatus::Optimal)
        return solver_.solveInteger(integerModel(false, true, nullptr), keepGoing);
    std::vector<std::size_t> order(price_.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return relax.reducedCost[a] < relax.reducedCost[b];
    });
    // Else a small model over the most promising candidates gives the mix c.
    std::vector<bool> out(price_.size(), true);
    if (incumbent.x.empty()) {
        for (std::size_t j = 0; j < order.size() && j < 40; ++j) out[order[j]] = false;
        for (std::size_t i = 0; i < price_.size(); ++i)
            if (tenths[i] > lowT_[i]) out[i] = false;
        incumbent = solver_.solveInteger(integerModel(false, true, &out), keepGoing);
    }
    if (incumbent.x.empty())
        return solver_.solveInteger(integerModel(false, true, nullptr), keepGoing);
    const double gap = incumbent.objective - relax.objective;
    for (std::size_t i = 0; i < price_.size(); ++i) {
        const bool atLow = relax.x[i] <= lowT_[i] + 1e-9;
        out[i] = atLow && relax.reducedCost[i] > gap + 1e-9;
    }
    LpModel full = integerModel(false, true, &out);
    full.cutoff = incumbent.objective + 1e-9;
    LpSolution best = solver_.solveInteger(full, keepGoing);
    return best.x.empty() ? incumbent : best;
}

MixAnswer Optimizer::solve(const KeepGoing& keepGoing) {
    MixAnswer answer = continuous();
    if (answer.outcome == Outcome::Infeasible) return answer;
    LpSolution ip = searchOneDecimal(keepGoing);
    if (!ip.x.empty()) {
        fillOneDecimal(answer, ip.x);
        answer.misses = missedTargets(answer.tenths);
        answer.outcome = ip.status == LpStatus::Optimal ? Outcome::Optimal : Outcome::Stopped;
        if (answer.misses.empty()) return answer;
    } else if (ip.status != LpStatus::Infeasible) {
        throw AppError(kSolverFailed);
    }
    // No one-decimal mix keeps every target: the closest one, and by how much it misses.
    answer.outcome = Outcome::TargetsMissed;
    ip = solver_.solveInteger(integerModel(true, true, nullptr), keepGoing);
    if (ip.x.empty()) {
        answer.tenths.clear();
        answer.misses = {kNoOneDecimalMix};
    } else {
        fillOneDecimal(answer, ip.x);
        answer.misses = missedTargets(answer.tenths);
    }
    answer.sentence =
        "Keine Mischung mit einer Nachkommastelle hält alle Ziele ein; am "
        "nächsten kommt die gezeigte.";
    return answer;
}

}  // namespace tz
