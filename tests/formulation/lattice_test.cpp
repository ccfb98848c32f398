#include "formulation/lattice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <numeric>
#include <string>
#include <vector>

#include "formulation/exact_decimal.h"

namespace tz {
namespace {

using Matrix = std::vector<std::vector<std::int64_t>>;

// Exact determinant (Bareiss): every division is exact.
Int128 determinant(std::vector<std::vector<Int128>> a) {
    const std::size_t n = a.size();
    Int128 sign = 1, previous = 1;
    for (std::size_t k = 0; k < n; ++k) {
        std::size_t p = k;
        while (p < n && a[p][k] == 0) ++p;
        if (p == n) return 0;
        if (p != k) {
            std::swap(a[p], a[k]);
            sign = -sign;
        }
        for (std::size_t i = k + 1; i < n; ++i)
            for (std::size_t j = k + 1; j < n; ++j)
                a[i][j] = (a[i][j] * a[k][k] - a[i][k] * a[k][j]) / previous;
        previous = a[k][k];
    }
    return sign * a[n - 1][n - 1];
}

// A full-rank set of whole solutions of rows·x = 0 is all of them exactly when
// the greatest common divisor of its maximal minors is 1: the solutions of an
// integer system form a lattice that no larger lattice of the same rank holds.
Int128 minorsGcd(const Matrix& basis, std::size_t n) {
    const std::size_t d = basis.size();
    Int128 g = 0;
    std::vector<std::size_t> pick(d);
    std::iota(pick.begin(), pick.end(), 0);
    for (;;) {
        std::vector<std::vector<Int128>> m(d, std::vector<Int128>(d));
        for (std::size_t r = 0; r < d; ++r)
            for (std::size_t c = 0; c < d; ++c) m[r][c] = basis[r][pick[c]];
        Int128 v = determinant(m);
        if (v < 0) v = -v;
        while (v != 0) {
            const Int128 t = g % v;
            g = v;
            v = t;
        }
        std::size_t i = d;
        while (i-- > 0 && pick[i] == n - d + i) {
        }
        if (i == static_cast<std::size_t>(-1)) return g;
        ++pick[i];
        for (std::size_t j = i + 1; j < d; ++j) pick[j] = pick[j - 1] + 1;
    }
}

Int128 product(const std::vector<std::int64_t>& row, const std::vector<std::int64_t>& x) {
    Int128 s = 0;
    for (std::size_t i = 0; i < row.size(); ++i) s += Int128(row[i]) * x[i];
    return s;
}

struct System {
    const char* name;
    Matrix rows;
    std::vector<std::int64_t> solution;  // one whole solution: the right-hand side is its product
    std::int64_t longestEntry;           // the reduced basis is at least this short
};

// The shares' sum with a true content held exactly: contents of three decimals
// as the tight cases hold them, two contents at once, and small ones.
const std::vector<System> kSystems = {
    {"three decimals, seven candidates",
     {{1, 1, 1, 1, 1, 1, 1}, {25000, 37324, 37500, 34079, 62889, 2824, 70638}},
     {0, 368, 485, 9, 13, 125, 0},
     20},
    {"two contents held",
     {{1, 1, 1, 1, 1, 1}, {212, 405, 118, 330, 77, 261}, {31, 8, 52, 17, 44, 9}},
     {120, 300, 200, 100, 180, 100},
     70},
    {"two contents of three decimals, ten candidates",
     {{1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
      {42445, 19772, 51750, 6328, 9494, 70239, 12337, 47931, 76387, 7602},
      {66510, 28140, 4914, 11265, 56838, 54810, 9156, 31544, 11889, 72226}},
     {0, 300, 41, 0, 300, 0, 59, 300, 0, 0},
     60},
    {"small contents with a common divisor",
     {{1, 1, 1, 1}, {4, 10, 16, 22}},
     {400, 200, 200, 200},
     5},
};

TEST(IntegerLattice, PointSolvesBasisSpansEveryWholeSolutionAndIsShort) {
    for (const System& s : kSystems) {
        SCOPED_TRACE(s.name);
        const std::size_t n = s.solution.size();
        std::vector<std::int64_t> rhs;
        for (const auto& row : s.rows)
            rhs.push_back(static_cast<std::int64_t>(product(row, s.solution)));
        // The relaxation's answer lies on the equations, between whole shares.
        std::vector<double> near;
        for (std::size_t i = 0; i < n; ++i)
            near.push_back(static_cast<double>(s.solution[i]) + (i % 2 ? 0.4 : -0.3));
        const IntegerLattice lat = integerLattice(s.rows, rhs, near);
        ASSERT_EQ(lat.status, IntegerLattice::Found);
        ASSERT_EQ(lat.point.size(), n);
        ASSERT_EQ(lat.basis.size(), n - s.rows.size());
        for (std::size_t r = 0; r < s.rows.size(); ++r) {
            EXPECT_TRUE(product(s.rows[r], lat.point) == rhs[r]) << "row " << r;
            for (const auto& b : lat.basis) EXPECT_TRUE(product(s.rows[r], b) == 0) << "row " << r;
        }
        EXPECT_TRUE(minorsGcd(lat.basis, n) == 1);
        std::int64_t longest = 0, reach = static_cast<std::int64_t>(n);
        for (const auto& b : lat.basis)
            for (std::int64_t v : b) {
                longest = std::max<std::int64_t>(longest, std::llabs(v));
                reach += std::llabs(v);
            }
        EXPECT_LE(longest, s.longestEntry);
        // Next to the wish: within the basis' reach.
        for (std::size_t i = 0; i < n; ++i)
            EXPECT_LE(std::abs(static_cast<double>(lat.point[i]) - near[i]),
                      static_cast<double>(reach))
                << "share " << i;
    }
}

TEST(IntegerLattice, ProvesWhenNoWholeSolutionExistsAndSkipsRowsThatRepeatOthers) {
    // 2a + 4b + 6c is even: no whole mix reaches 1001.
    EXPECT_EQ(integerLattice({{1, 1, 1}, {2, 4, 6}}, {1000, 1001}, {300, 300, 400}).status,
              IntegerLattice::NoSolution);
    // Each content alone has whole solutions; b + c = 5 and b - c = 2 together
    // have none.
    EXPECT_EQ(integerLattice({{1, 1, 1, 1}, {0, 1, 1, 0}, {0, 1, -1, 0}}, {1000, 5, 2},
                             {300, 300, 200, 200})
                  .status,
              IntegerLattice::NoSolution);
    // A content the same in every candidate repeats the sum: it holds for
    // every mix or for none, and adds nothing to the lattice.
    const IntegerLattice same =
        integerLattice({{1, 1, 1}, {3, 3, 3}}, {1000, 3000}, {300, 300, 400});
    ASSERT_EQ(same.status, IntegerLattice::Found);
    EXPECT_EQ(same.basis.size(), 2U);
    EXPECT_EQ(integerLattice({{1, 1, 1}, {3, 3, 3}}, {1000, 3001}, {300, 300, 400}).status,
              IntegerLattice::NoSolution);
}

}  // namespace
}  // namespace tz
