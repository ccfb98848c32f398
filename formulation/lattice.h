#pragma once
// The integer solutions of a few linear equations, x = point + Σ λ_j basis_j
// with whole λ, on a short (LLL-reduced) basis. Branching on λ instead of x
// closes equality knapsacks (a true content held exactly) that branching on
// the shares themselves never closes: every x step breaks the equation, a λ
// step keeps it.
#include <cstdint>
#include <vector>

namespace tz {

struct IntegerLattice {
    enum Status {
        Found,       // point and basis hold
        NoSolution,  // no whole x solves the equations: proven
        NotUsed      // rows that leave nothing free, or numbers too large for the
                     // solver to take exactly: the plain model serves better
    } status = NotUsed;
    std::vector<std::int64_t> point;               // one whole solution, near the wish
    std::vector<std::vector<std::int64_t>> basis;  // each of x's length; Σ basis = the kernel
};

// rows·x = rhs over whole x. near: where the point should lie (the relaxation's
// answer), so that λ stays small in the model. A row that follows from the
// ones before adds nothing, or proves that no solution exists.
IntegerLattice integerLattice(const std::vector<std::vector<std::int64_t>>& rows,
                              const std::vector<std::int64_t>& rhs,
                              const std::vector<double>& near);

}  // namespace tz
