#pragma once
// A small linear/integer program and the one interface the formulation needs
// from a solver, so the solver library can be swapped without touching the model.
#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace tz {

inline constexpr double kLpInfinity = std::numeric_limits<double>::infinity();

struct LpRow {
    std::vector<int> columns;
    std::vector<double> values;
    double lower = -kLpInfinity;
    double upper = kLpInfinity;
};

// Minimise cost·x subject to the rows and column bounds.
struct LpModel {
    std::vector<double> colLower, colUpper, cost;
    std::vector<bool> integer;
    std::vector<LpRow> rows;
    // Only mixes cheaper than this are of interest (a known mix's cost).
    double cutoff = kLpInfinity;
    // Every integer solution costs a whole number of this: a better one is
    // cheaper by one such unit (0: no such unit).
    double objectiveUnit = 0;
    // The continuous answer also gets its sensitivity ranges (costLow ... rowHigh):
    // a second simplex pass, wanted only for the answer a user reads.
    bool ranging = false;

    int addColumn(double lower, double upper, double costValue, bool isInteger) {
        colLower.push_back(lower);
        colUpper.push_back(upper);
        cost.push_back(costValue);
        integer.push_back(isInteger);
        return static_cast<int>(cost.size()) - 1;
    }
    int addRow(LpRow row) {
        rows.push_back(std::move(row));
        return static_cast<int>(rows.size()) - 1;
    }
};

enum class LpStatus { Optimal, Infeasible, Stopped, Failed };

struct LpSolution {
    LpStatus status = LpStatus::Failed;
    double objective = 0;
    std::vector<double> x;
    // Only for the continuous problem: d objective / d column and / d row bound.
    std::vector<double> reducedCost;
    std::vector<double> rowDual;
    // Only for the continuous problem, empty when unknown: the cost range over
    // which each column's solution stays as it is, and the activity range of
    // each row over which its dual holds.
    std::vector<double> costLow, costHigh, rowLow, rowHigh;
};

// Asked at every simplex iteration and every node of branch and bound; false
// stops the solve, which then reports Stopped with the best mix found so far
// (if any). Once it has said false it must keep saying so.
using KeepGoing = std::function<bool()>;

class LpSolver {
public:
    virtual ~LpSolver() = default;
    virtual LpSolution solveContinuous(const LpModel& model, const KeepGoing& keepGoing) = 0;
    LpSolution solveContinuous(const LpModel& model) { return solveContinuous(model, {}); }
    virtual LpSolution solveInteger(const LpModel& model, const KeepGoing& keepGoing) = 0;
};

// COIN-OR CLP for the simplex, CBC for branch and bound; prints nothing.
std::unique_ptr<LpSolver> makeCoinSolver();

}  // namespace tz
