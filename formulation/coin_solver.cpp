#include <CbcEventHandler.hpp>
#include <CbcModel.hpp>
#include <ClpEventHandler.hpp>
#include <ClpSimplex.hpp>
#include <CoinMessageHandler.hpp>
#include <CoinPackedMatrix.hpp>
#include <OsiClpSolverInterface.hpp>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "formulation/lp_solver.h"

namespace tz {

namespace {

void load(OsiClpSolverInterface& si, const LpModel& m) {
    // The rows in one piece: appending them one by one copies the matrix each
    // time, a quarter second for a thousand candidates' one-decimal model.
    std::vector<CoinBigIndex> starts;
    std::vector<int> lengths, columns;
    std::vector<double> values, rowLower, rowUpper;
    for (const LpRow& row : m.rows) {
        starts.push_back(static_cast<CoinBigIndex>(columns.size()));
        lengths.push_back(static_cast<int>(row.columns.size()));
        columns.insert(columns.end(), row.columns.begin(), row.columns.end());
        values.insert(values.end(), row.values.begin(), row.values.end());
        rowLower.push_back(std::isinf(row.lower) ? -COIN_DBL_MAX : row.lower);
        rowUpper.push_back(std::isinf(row.upper) ? COIN_DBL_MAX : row.upper);
    }
    const CoinPackedMatrix matrix(false, static_cast<int>(m.cost.size()),
                                  static_cast<int>(m.rows.size()),
                                  static_cast<CoinBigIndex>(values.size()), values.data(),
                                  columns.data(), starts.data(), lengths.data());
    std::vector<double> colLower(m.colLower), colUpper(m.colUpper);
    for (double& v : colLower)
        if (std::isinf(v)) v = -COIN_DBL_MAX;
    for (double& v : colUpper)
        if (std::isinf(v)) v = COIN_DBL_MAX;
    si.loadProblem(matrix, colLower.data(), colUpper.data(), m.cost.data(), rowLower.data(),
                   rowUpper.data());
    si.messageHandler()->setLogLevel(0);
    si.getModelPtr()->setLogLevel(0);
    si.setHintParam(OsiDoReducePrint, true, OsiHintTry);
}

// Lets the caller stop the search (and let its window's events through) at
// every node of the tree.
class StopHandler : public CbcEventHandler {
public:
    explicit StopHandler(const KeepGoing& keepGoing) : keepGoing_(keepGoing) {}
    CbcAction event(CbcEvent) override { return keepGoing_ && !keepGoing_() ? stop : noAction; }
    CbcEventHandler* clone() const override { return new StopHandler(*this); }

private:
    KeepGoing keepGoing_;
};

// The same at every simplex iteration: the root's cuts and heuristics run long
// stretches of simplex without a node event.
class IterationStop : public ClpEventHandler {
public:
    explicit IterationStop(const KeepGoing& keepGoing) : keepGoing_(keepGoing) {}
    int event(Event whichEvent) override {
        if (whichEvent != endOfIteration || !keepGoing_) return -1;
        return keepGoing_() ? -1 : 0;
    }
    ClpEventHandler* clone() const override { return new IterationStop(*this); }

private:
    KeepGoing keepGoing_;
};

// Sensitivity ranging on the optimal basis: for each column the costs over which
// the basis stays optimal, for each row the activities over which its dual holds.
void range(OsiClpSolverInterface& si, LpSolution& out) {
    ClpSimplex clp(*si.getModelPtr());
    clp.setLogLevel(0);
    clp.primal();
    if (clp.status() != 0) return;
    const int n = clp.numberColumns(), r = clp.numberRows();
    std::vector<int> columns(static_cast<std::size_t>(n)), rows(static_cast<std::size_t>(r));
    for (int j = 0; j < n; ++j) columns[static_cast<std::size_t>(j)] = j;
    for (int i = 0; i < r; ++i) rows[static_cast<std::size_t>(i)] = n + i;
    std::vector<double> up(static_cast<std::size_t>(n)), down(static_cast<std::size_t>(n));
    std::vector<int> seqUp(static_cast<std::size_t>(n)), seqDown(static_cast<std::size_t>(n));
    if (clp.dualRanging(n, columns.data(), up.data(), seqUp.data(), down.data(), seqDown.data()) !=
        0)
        return;
    const double* cost = clp.objective();
    for (int j = 0; j < n; ++j) {
        const auto k = static_cast<std::size_t>(j);
        out.costLow.push_back(down[k] >= 1e30 ? -kLpInfinity : cost[j] - down[k]);
        out.costHigh.push_back(up[k] >= 1e30 ? kLpInfinity : cost[j] + up[k]);
    }
    std::vector<double> vUp(static_cast<std::size_t>(r)), vDown(static_cast<std::size_t>(r));
    std::vector<int> sUp(static_cast<std::size_t>(r)), sDown(static_cast<std::size_t>(r));
    if (clp.primalRanging(r, rows.data(), vUp.data(), sUp.data(), vDown.data(), sDown.data()) !=
        0) {
        out.costLow.clear();
        out.costHigh.clear();
        return;
    }
    const double* activity = clp.getRowActivity();
    for (int i = 0; i < r; ++i) {
        const auto k = static_cast<std::size_t>(i);
        out.rowLow.push_back(vDown[k] >= 1e30 ? -kLpInfinity : activity[i] - vDown[k]);
        out.rowHigh.push_back(vUp[k] >= 1e30 ? kLpInfinity : activity[i] + vUp[k]);
    }
}

bool stopAsked(const KeepGoing& keepGoing) { return keepGoing && !keepGoing(); }

class CoinSolver : public LpSolver {
public:
    LpSolution solveContinuous(const LpModel& m, const KeepGoing& keepGoing) override {
        OsiClpSolverInterface si;
        load(si, m);
        IterationStop iterations(keepGoing);
        if (keepGoing) si.getModelPtr()->passInEventHandler(&iterations);
        si.initialSolve();
        LpSolution out;
        if (stopAsked(keepGoing)) {
            out.status = LpStatus::Stopped;
        } else if (si.isProvenOptimal()) {
            out.status = LpStatus::Optimal;
            out.objective = si.getObjValue();
            const int n = si.getNumCols(), r = si.getNumRows();
            out.x.assign(si.getColSolution(), si.getColSolution() + n);
            out.reducedCost.assign(si.getReducedCost(), si.getReducedCost() + n);
            out.rowDual.assign(si.getRowPrice(), si.getRowPrice() + r);
            if (m.ranging) range(si, out);
        } else if (si.isProvenPrimalInfeasible()) {
            out.status = LpStatus::Infeasible;
        }
        return out;
    }

    LpSolution solveInteger(const LpModel& m, const KeepGoing& keepGoing) override {
        OsiClpSolverInterface si;
        load(si, m);
        for (std::size_t j = 0; j < m.integer.size(); ++j)
            if (m.integer[j]) si.setInteger(static_cast<int>(j));
        IterationStop iterations(keepGoing);
        if (keepGoing) si.getModelPtr()->passInEventHandler(&iterations);
        CbcModel model(si);
        // CBC's standard driver: its cuts and heuristics, without console output.
        CbcMain0(model);
        model.setLogLevel(0);
        model.messageHandler()->setLogLevel(0);
        model.solver()->messageHandler()->setLogLevel(0);
        StopHandler handler(keepGoing);
        model.passInEventHandler(&handler);
        // Without cuts: on these small, tight mixes CBC's cut rounds at the root
        // cost more than the branching they save (measured: 3 to 6 times faster).
        std::vector<std::string> args{
            "tandorix",      "-log", "0",         "-slog", "0",     "-integerT", "1e-7",
            "-allowableGap", "1e-9", "-ratioGap", "0",     "-cuts", "off"};
        // Costs in whole units: a better mix is at least one unit cheaper, so the
        // tree can be cut there, far above the solver's tolerances.
        char increment[64];
        std::snprintf(increment, sizeof increment, "%.17g", 0.999 * m.objectiveUnit);
        if (m.objectiveUnit > 0) args.insert(args.end(), {"-increment", increment});
        if (std::isfinite(m.cutoff)) {
            char text[64];
            std::snprintf(text, sizeof text, "%.17g", m.cutoff);
            args.insert(args.end(), {"-cutoff", text});
        }
        args.insert(args.end(), {"-solve", "-quit"});
        std::vector<const char*> argv;
        for (const std::string& a : args) argv.push_back(a.c_str());
        CbcMain1(static_cast<int>(argv.size()), argv.data(), model);
        LpSolution out;
        // Once asked to stop, nothing the search says is proven.
        const bool stopped = stopAsked(keepGoing);
        if (model.bestSolution() != nullptr) {
            const int n = model.getNumCols();
            out.x.assign(model.bestSolution(), model.bestSolution() + n);
            out.objective = model.getObjValue();
            out.status =
                model.isProvenOptimal() && !stopped ? LpStatus::Optimal : LpStatus::Stopped;
        } else if (stopped) {
            out.status = LpStatus::Stopped;
        } else if (model.isProvenInfeasible()) {
            out.status = LpStatus::Infeasible;
        } else {
            out.status = model.status() == 1 ? LpStatus::Stopped : LpStatus::Failed;
        }
        return out;
    }
};

}  // namespace

std::unique_ptr<LpSolver> makeCoinSolver() { return std::make_unique<CoinSolver>(); }

}  // namespace tz
