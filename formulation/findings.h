#pragma once
// What the optimiser found, as data: which bounds set the price, what each
// ingredient does in the mix, which targets a mix misses and by how much,
// what the ingredients can reach. The solver fills these in; explain.cpp says
// them in words, so the solver holds no sentence of its own.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "formulation/exact_decimal.h"

namespace tz {

// A nutrient target as the user typed it ("Protein min 40 %").
struct TargetRef {
    int nutrient = 0;
    bool isMin = true;
    std::string typed;  // the bound's text in the targets table
};

// One bound of the problem: an ingredient's share or a nutrient target.
struct BoundRef {
    enum Kind { Upper, Lower, Fixed, Target } kind = Upper;
    std::string ingredient;  // Upper, Lower, Fixed: the candidate's name
    std::string typed;       // Upper, Lower, Fixed: the share as typed; empty: shareFigure
    double shareFigure = 0;  // the share the solver held it at, in percent
    TargetRef target;        // Target

    static BoundRef share(Kind kind, std::string ingredient, std::string typed) {
        BoundRef b;
        b.kind = kind;
        b.ingredient = std::move(ingredient);
        b.typed = std::move(typed);
        return b;
    }
    // An ingredient's highest share the continuous mix uses up.
    static BoundRef usedUp(std::string ingredient, double share) {
        BoundRef b = BoundRef::share(Upper, std::move(ingredient), {});
        b.shareFigure = share;
        return b;
    }
    static BoundRef of(TargetRef target) {
        BoundRef b;
        b.kind = Target;
        b.target = std::move(target);
        return b;
    }
};

// A target or bound a one-decimal mix does not keep, or why there is no mix to check.
struct Miss {
    enum Kind {
        BelowLower,         // a share under its ingredient's lowest share
        AboveUpper,         // a share over its ingredient's highest share
        SharesSum,          // the shares do not add up to 100 %
        TrueContent,        // the true content misses a target
        BoxFigure,          // the "Kalkulation" figure misses a target
        NoMixWithinBounds,  // no one-decimal mix keeps the ingredients' bounds
        NearestNotFound,    // the nearest-mix search found none in its time
        NearestStopped      // the nearest-mix search was stopped before it found one
    } kind = NoMixWithinBounds;
    std::string ingredient;  // BelowLower, AboveUpper
    int tenths = 0;          // BelowLower, AboveUpper: the share; SharesSum: the sum
    TargetRef target;        // TrueContent, BoxFigure
    Int128 content = 0;      // TrueContent: percent × 10^13
    std::int64_t shown = 0;  // BoxFigure: the box's whole percent
    Int128 amount = 0;       // by how much: TrueContent × 10^13, BoxFigure × 10^6

    static Miss of(Kind kind, std::string ingredient = {}, int tenths = 0) {
        Miss m;
        m.kind = kind;
        m.ingredient = std::move(ingredient);
        m.tenths = tenths;
        return m;
    }
    // TrueContent: content and amount × 10^13; BoxFigure: shown, amount × 10^6.
    static Miss ofTarget(Kind kind, TargetRef target, Int128 content, std::int64_t shown,
                         Int128 amount) {
        Miss m = of(kind);
        m.target = std::move(target);
        m.content = content;
        m.shown = shown;
        m.amount = amount;
        return m;
    }
};

// What one nutrient can reach with the candidates within their own bounds.
struct Reach {
    int nutrient = 0;
    bool possible = true;  // false: the candidates' bounds allow no mix at all
    double low = 0, high = 0;
};

// What sets the answer: the headline explanation beside the result.
enum class Verdict {
    None,             // nothing to say (stopped before an answer)
    NothingBinds,     // no target or bound drives the price
    Binding,          // these targets and bounds set the price
    Conflict,         // these bounds cannot hold together
    ConflictStopped,  // ... found by a search that was stopped: perhaps not all are needed
    NearestShown,     // no one-decimal mix keeps every target; the nearest is shown
    NearerMayExist,   // ... one near it is shown, a nearer one may exist
    NearestStopped    // ... the search for the nearest was stopped
};

// The part one ingredient plays in the continuous optimum.
enum class Role {
    Fixed,         // share given
    OnlyMinimum,   // held at its lowest share, would enter below entryPrice
    Out,           // not in the mix, would enter below entryPrice
    AtLimit,       // used up to its highest share, stays so up to entryPrice
    SetByTargets,  // in the mix, its share set by the targets
    OutTied        // not in the mix, as cheap as what is
};

// How a search that did not finish came to an end.
enum class StopCause { Cancelled, TimeLimit };

}  // namespace tz
