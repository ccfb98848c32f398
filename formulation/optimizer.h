#pragma once
// The least-cost mix: the continuous answer with its reduced costs and shadow
// prices, the cheapest mix with one decimal that keeps every target on the
// true content and on the rounded "Kalkulation" figures, and, when the targets
// cannot hold, which bounds conflict and what the candidates can reach.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "formulation/exact_decimal.h"
#include "formulation/findings.h"
#include "formulation/lattice.h"
#include "formulation/lp_solver.h"
#include "formulation/problem.h"
#include "platform/locale.h"

namespace tz {

// What one candidate does in the continuous optimum; the texts come from explain.cpp.
struct CandidateRole {
    std::string name, share, role, price;  // price: where it would enter or leave, else empty
    Role kind = Role::Out;
    double priceFigure = 0;  // € per kg where it would enter (Out, OnlyMinimum, OutTied) or leave
    bool hasRange = false;   // SetByTargets: the prices over which the mix keeps its ingredients
    double rangeLow = 0, rangeHigh = 0;  // rangeHigh may be infinite
};

struct ShadowPrice {
    std::string target;                 // "Protein min 40 %"
    double euroPerPoint = 0;            // cost of raising the bound by one percentage point
    double validFrom = 0, validTo = 0;  // the bound's range over which that price holds
    std::string text;
    TargetRef ref;
    bool hasRange = false;  // validFrom and validTo are known
};

enum class Outcome {
    Optimal,        // proven cheapest one-decimal mix, every target kept
    Stopped,        // search stopped early: best mix found keeps every target, or none yet
    TargetsMissed,  // no one-decimal mix keeps every target; misses lists by how much
    Infeasible,     // even shares with any decimals cannot keep the bounds
    Continuous      // only the continuous answer so far
};

struct MixAnswer {
    Outcome outcome = Outcome::Continuous;
    std::vector<int> tenths;     // per candidate; sums to 1000
    std::vector<double> shares;  // continuous optimum in percent
    double pricePerKg = 0;       // true price of the mix shown
    double gapPerKg = 0;         // Stopped: at most this much dearer than the cheapest mix
    std::array<double, kNutrients> trueContent{};
    std::array<std::int64_t, kNutrients> boxFigure{};
    std::vector<CandidateRole> roles;
    std::vector<ShadowPrice> shadows;
    // ---- what was found, as data ----
    Verdict verdict = Verdict::None;
    std::vector<BoundRef> priceSetters;  // Binding: the targets, then the bounds used up
    std::vector<BoundRef> conflicting;   // Conflict: smallest set that cannot hold together
    std::vector<Miss> missed;            // targets missed and by how much
    std::vector<Reach> reach;            // Conflict: per nutrient
    // ---- the same in words (explain.cpp) ----
    std::vector<std::string> misses;     // target missed and by how much
    std::vector<std::string> conflict;   // smallest set of bounds that cannot hold together
    std::vector<std::string> reachable;  // one line per nutrient
    std::string sentence;                // what bounds the result
};

class Optimizer {
public:
    // Converts every text; throws AppError (German) for one that does not convert.
    Optimizer(const FormulationInput& input, const Locale& locale, LpSolver& solver);

    // Fast: the continuous optimum with roles and shadow prices, or the explanation.
    MixAnswer continuous(const KeepGoing& keepGoing = {});
    // The one-decimal answer (begins with the continuous one).
    MixAnswer solve(const KeepGoing& keepGoing = {});
    // The one-decimal answer on top of the continuous one, already found.
    MixAnswer oneDecimal(MixAnswer continuousAnswer, const KeepGoing& keepGoing = {});

    // Exact check of a one-decimal mix on both measures; empty when every target holds.
    std::vector<Miss> misses(const std::vector<int>& tenths) const;
    // The same in words.
    std::vector<std::string> missedTargets(const std::vector<int>& tenths) const;
    // The "Kalkulation" figure (gauge with eggs) for each nutrient, as the box computes it.
    std::array<std::int64_t, kNutrients> boxFigures(const std::vector<int>& tenths) const;
    std::array<double, kNutrients> trueContent(const std::vector<int>& tenths) const;

    std::size_t size() const { return cols_.size(); }
    TargetRef targetRef(int nutrient, bool isMin) const;

private:
    struct Bound {
        enum Kind { Upper, Lower, Fixed, NutMin, NutMax } kind;
        int index;
    };
    // The shares in percent; every nutrient has its row, bounded only by the
    // active targets, so its duals and reach can be read from it.
    struct ContinuousModel {
        LpModel lp;
        int sharesRow = -1;
        std::array<int, kNutrients> nutrientRow{};  // index in lp.rows
    };
    ContinuousModel continuousModel(const std::vector<Bound>& active) const;
    // The shares in tenths as integer columns, the targets as rows.
    struct IntegerModelOptions {
        // Targets may be missed at a high price per point: the nearest mix.
        bool elastic = false;
        // The box's per-row rounding as integer variables.
        bool withBox = true;
        // Columns held at their lowest share; none when null.
        const std::vector<bool>* fixedOut = nullptr;
        // Without the box's variables: the true content kept this far inside the
        // box's lower and upper bounds.
        const std::array<double, kNutrients>* boxMargin = nullptr;
        const std::array<double, kNutrients>* boxMarginMax = nullptr;
        // Exact true contents branched on a short basis of their whole solutions,
        // placed near this mix (tenths); not when null.
        const std::vector<double>* near = nullptr;
    };
    LpModel integerModel(const IntegerModelOptions& options) const;
    // The model's free shares as continuous columns tied to whole steps along
    // the lattice of its exact true contents, where one applies.
    void onLattice(LpModel& m, const std::vector<double>& near) const;
    // The lattice of the exact true contents over the free candidates (the
    // others at their lowest share); null where none applies.
    const IntegerLattice* latticeFor(const std::vector<bool>& free,
                                     const std::vector<double>& near) const;
    // A mix that keeps the targets, reached by steps along the exact contents'
    // lattice over the free candidates from start; empty when the walk finds none.
    std::vector<int> walkToBox(const std::vector<int>& start, const std::vector<bool>& free,
                               const std::vector<double>& near, const KeepGoing& keepGoing) const;
    // The whole-number W = Σ tenths × value / grid that keep nutrient k's true
    // content within its targets, and the grid (10^(6 − decimals used)).
    struct TrueWindow {
        Int128 grid = 1, low = 0, high = 0;
    };
    TrueWindow trueWindow(int k) const;
    struct Search {
        std::vector<int> tenths;  // the cheapest mix found that keeps every target
        double bound = 0;         // no one-decimal mix costs less (whole units)
        bool isProven = false;    // tenths is the cheapest, or, when empty, none exists
        bool stopped = false;
        Search& stop() {
            stopped = true;
            return *this;
        }
        Search& proven() {
            isProven = true;
            return *this;
        }
        Search& none() {
            tenths.clear();
            return proven();
        }
    };
    Search searchOneDecimal(const KeepGoing& keepGoing);
    // Every target kept on the true content, and every box figure within its
    // window (the targets' own, or the widened ones of the nearest-mix search).
    bool keeps(const std::vector<int>& tenths) const;
    // A box window that holds no whole figure (min 36,7 and max 36,7) becomes
    // the nearest whole figure(s): every mix misses there by at least that much,
    // so the cheapest that keeps the rest is the nearest mix. False: none such.
    bool widenEmptyBoxWindows();
    // Exact and cheap: true when no one-decimal mix can keep some target, because
    // the box's whole-number figure has no room between its bounds or the true
    // content cannot land on a value the shares' tenths can make.
    bool noMixCanKeep() const;
    // Cost in whole units of the prices' common step (priceUnit_ millionths of € per kg / 1000).
    Int128 cost(const std::vector<int>& tenths) const;
    std::vector<int> toTenths(const std::vector<double>& x) const;
    std::vector<Bound> allBounds() const;
    BoundRef boundRef(const Bound& b) const;
    // The smallest set of bounds that conflict; false when stopped before it was the smallest.
    bool explainInfeasible(MixAnswer& answer, const KeepGoing& keepGoing);
    void fillReachable(MixAnswer& answer, const KeepGoing& keepGoing);
    void fillRoles(MixAnswer& answer, const LpSolution& lp);
    void fillOneDecimal(MixAnswer& answer, const std::vector<int>& tenths);
    Int128 targetTimes1e13(int k, bool isMin) const;

    FormulationInput input_;
    Locale locale_;
    LpSolver& solver_;
    // One candidate's texts converted: one column of every model.
    struct Column {
        double price = 0;
        std::int64_t priceMicros = 0;  // € per kg × 10^6, exact
        std::array<ExactDecimal, kNutrients> value{};
        int lowT = 0, highT = 1000;    // bounds in tenths
        double lowP = 0, highP = 100;  // bounds in percent
        bool hasUpper = false, hasLower = false, isFixed = false;
    };
    std::vector<Column> cols_;    // in the order of the input's candidates
    std::int64_t priceUnit_ = 0;  // the prices' greatest common divisor
    double unitValue_ = 1;        // one unit in the solver's objective
    std::array<bool, kNutrients> hasMin_{}, hasMax_{};
    std::array<ExactDecimal, kNutrients> min_{}, max_{};
    // The whole box figures searched for: from the targets, or widened.
    std::array<std::int64_t, kNutrients> boxLow_{}, boxHigh_{};
    std::array<Int128, kNutrients> eggExact_{};  // egg content × 10^13 percent
    std::array<std::int64_t, kNutrients> eggBox_{};
    // Per set of free candidates, near the relaxation's mix (one per search).
    mutable std::map<std::vector<bool>, IntegerLattice> lattices_;
};

}  // namespace tz
