#pragma once
// The real solver, but every whole-number search reports that it was stopped
// after the mix it found, as a cancel or the time limit would leave it.
#include <memory>

#include "formulation/lp_solver.h"

namespace tz::test {

struct StoppingSolver : LpSolver {
    std::unique_ptr<LpSolver> real = makeCoinSolver();
    LpSolution solveContinuous(const LpModel& m, const KeepGoing& k) override {
        return real->solveContinuous(m, k);
    }
    LpSolution solveInteger(const LpModel& m, const KeepGoing& k) override {
        LpSolution s = real->solveInteger(m, k);
        s.status = LpStatus::Stopped;
        return s;
    }
};

}  // namespace tz::test
