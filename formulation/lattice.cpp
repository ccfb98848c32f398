#include "formulation/lattice.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "formulation/exact_decimal.h"

namespace tz {

namespace {

// The solver's doubles hold whole numbers exactly up to 2^53; the model's rows
// multiply basis entries by λ, so entries stay far below that.
constexpr Int128 kLargest = Int128(1) << 40;
// On the way there, products of two entries must stay inside 128 bits.
constexpr Int128 kWorking = Int128(1) << 60;

Int128 absOf(Int128 v) { return v < 0 ? -v : v; }

// Nearest whole number of a/b, b > 0.
Int128 roundDiv(Int128 a, Int128 b) { return floorDiv(2 * a + b, 2 * b); }

using Vec = std::vector<Int128>;

// Gram-Schmidt of b[k] against the vectors before it: its orthogonal part,
// that part's squared length and its coefficients mu on the earlier parts.
void orthogonalise(const std::vector<Vec>& b, std::size_t k, std::vector<std::vector<double>>& star,
                   std::vector<double>& norm, std::vector<double>& mu) {
    star[k].assign(b[k].begin(), b[k].end());
    for (std::size_t j = 0; j < k; ++j) {
        double s = 0;
        for (std::size_t i = 0; i < b[k].size(); ++i)
            s += static_cast<double>(b[k][i]) * star[j][i];
        mu[j] = norm[j] > 0 ? s / norm[j] : 0;
        for (std::size_t i = 0; i < star[k].size(); ++i) star[k][i] -= mu[j] * star[j][i];
    }
    double n = 0;
    for (double v : star[k]) n += v * v;
    norm[k] = n;
}

// Lenstra-Lenstra-Lovász with Gram-Schmidt in double (a fourth of the time
// long double takes): the basis changes only by whole column steps, so
// whatever the rounding, it stays a basis.
bool reduce(std::vector<Vec>& b, Int128 limit) {
    const std::size_t d = b.size();
    if (d < 2) return true;
    std::vector<std::vector<double>> mu(d, std::vector<double>(d, 0));
    std::vector<double> norm(d, 0);
    std::vector<std::vector<double>> star(d);
    const auto orthogonaliseRow = [&](std::size_t k) { orthogonalise(b, k, star, norm, mu[k]); };
    orthogonaliseRow(0);
    std::size_t k = 1;
    // Each swap shrinks a positive integer potential; the cap only guards
    // against a rounding loop.
    for (long steps = 0; k < d; ++steps) {
        if (steps > 200000) return false;
        orthogonaliseRow(k);
        for (std::size_t jj = k; jj-- > 0;) {
            const double q = std::nearbyint(mu[k][jj]);
            if (q == 0) continue;
            if (std::fabs(q) > 1e18) return false;
            const auto qi = static_cast<Int128>(q);
            for (std::size_t i = 0; i < b[k].size(); ++i) {
                b[k][i] -= qi * b[jj][i];
                if (absOf(b[k][i]) > limit) return false;
            }
            for (std::size_t j = 0; j <= jj; ++j) mu[k][j] -= q * (j == jj ? 1 : mu[jj][j]);
        }
        orthogonaliseRow(k);
        if (norm[k] < (0.99 - mu[k][k - 1] * mu[k][k - 1]) * norm[k - 1]) {
            std::swap(b[k], b[k - 1]);
            k = std::max<std::size_t>(1, k - 1);
            if (k == 1) orthogonaliseRow(0);
            orthogonaliseRow(k - 1);
        } else {
            ++k;
        }
    }
    return true;
}

// Nearest plane (Babai): x moved by whole basis steps next to the wish, so the
// model's λ stay small and its doubles exact.
bool moveNear(Vec& x, const std::vector<Vec>& basis, const std::vector<double>& near) {
    const std::size_t n = x.size();
    std::vector<std::vector<double>> star(basis.size());
    std::vector<double> norm(basis.size(), 0), mu(basis.size());
    for (std::size_t j = 0; j < basis.size(); ++j) orthogonalise(basis, j, star, norm, mu);
    for (int pass = 0; pass < 4; ++pass) {
        std::vector<double> y(n);
        for (std::size_t i = 0; i < n; ++i) y[i] = near[i] - static_cast<double>(x[i]);
        bool moved = false;
        for (std::size_t j = basis.size(); j-- > 0;) {
            if (norm[j] <= 0) continue;
            double s = 0;
            for (std::size_t i = 0; i < n; ++i) s += y[i] * star[j][i];
            const double q = std::nearbyint(s / norm[j]);
            if (q == 0) continue;
            if (std::fabs(q) > 1e18) return false;
            moved = true;
            const auto qi = static_cast<Int128>(q);
            for (std::size_t i = 0; i < n; ++i) {
                x[i] += qi * basis[j][i];
                y[i] -= q * static_cast<double>(basis[j][i]);
                if (absOf(x[i]) > kWorking) return false;
            }
        }
        if (!moved) break;
    }
    return true;
}

}  // namespace

// One row at a time: the solutions so far are x + Σ μ_j k_j; the next row asks
// Σ μ_j (row·k_j) = rhs − row·x, one equation in whole μ, which Euclid's
// column steps solve and whose own solutions are the next basis. Reduced and
// moved near the wish after every row, no number grows on the way.
IntegerLattice integerLattice(const std::vector<std::vector<std::int64_t>>& rows,
                              const std::vector<std::int64_t>& rhs,
                              const std::vector<double>& near) {
    IntegerLattice out;
    const std::size_t m = rows.size(), n = near.size();
    if (m == 0 || m >= n) return out;
    Vec x(n, 0);
    std::vector<Vec> basis(n, Vec(n, 0));
    for (std::size_t j = 0; j < n; ++j) basis[j][j] = 1;
    const auto times = [&](std::size_t r, const Vec& v) {
        Int128 s = 0;
        for (std::size_t i = 0; i < n; ++i) s += Int128(rows[r][i]) * v[i];
        return s;
    };
    for (std::size_t r = 0; r < m; ++r) {
        Vec c(basis.size());
        for (std::size_t j = 0; j < basis.size(); ++j) c[j] = times(r, basis[j]);
        const Int128 wanted = Int128(rhs[r]) - times(r, x);
        std::size_t pivot = basis.size();
        for (;;) {
            pivot = basis.size();
            for (std::size_t j = 0; j < basis.size(); ++j)
                if (c[j] != 0 && (pivot == basis.size() || absOf(c[j]) < absOf(c[pivot])))
                    pivot = j;
            if (pivot == basis.size()) break;
            bool done = true;
            for (std::size_t j = 0; j < basis.size(); ++j) {
                if (j == pivot || c[j] == 0) continue;
                const Int128 sign = c[pivot] < 0 ? -1 : 1;
                const Int128 q = roundDiv(c[j] * sign, c[pivot] * sign);
                c[j] -= q * c[pivot];
                for (std::size_t i = 0; i < n; ++i) {
                    basis[j][i] -= q * basis[pivot][i];
                    if (absOf(basis[j][i]) > kWorking) return out;
                }
                if (c[j] != 0) done = false;
            }
            if (done) break;
        }
        if (pivot == basis.size()) {
            // The row follows from the ones before: it holds already, or never.
            if (wanted == 0) continue;
            out.status = IntegerLattice::NoSolution;
            return out;
        }
        if (wanted % c[pivot] != 0) {
            out.status = IntegerLattice::NoSolution;
            return out;
        }
        const Int128 steps = wanted / c[pivot];
        for (std::size_t i = 0; i < n; ++i) x[i] += steps * basis[pivot][i];
        basis.erase(basis.begin() + static_cast<std::ptrdiff_t>(pivot));
        if (!reduce(basis, kWorking) || !moveNear(x, basis, near)) return out;
    }
    for (const Vec& v : basis)
        for (Int128 e : v)
            if (absOf(e) > kLargest) return out;
    for (Int128 e : x)
        if (absOf(e) > kLargest) return out;
    // Longest first: their λ take the fewest values within the shares' bounds,
    // and the solver breaks its ties towards the first columns.
    std::reverse(basis.begin(), basis.end());
    out.status = IntegerLattice::Found;
    out.point.assign(x.begin(), x.end());
    for (const Vec& v : basis) out.basis.emplace_back(v.begin(), v.end());
    return out;
}

}  // namespace tz
