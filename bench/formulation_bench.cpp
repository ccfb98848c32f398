// The least-cost mix on generated candidate lists: 80 candidates as a large
// recipe, 1,000 as a whole database group, each with all four nutrient ranges;
// and a set of tight cases per size (min = max, ranges of 0,5 and 3 points,
// data with up to three decimals, some near rounding ties, eggs on), each
// solved once, reported as median and worst wall time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <random>
#include <string>
#include <vector>

#include "formulation/optimizer.h"
#include "platform/errors.h"

namespace {

std::string decimal(int tenths) {
    return std::to_string(tenths / 10) + "," + std::to_string(tenths % 10);
}

// A value in thousandths as text with up to three decimals ("12,125", "40").
std::string thousandths(int v) {
    std::string frac = std::to_string(1000 + v % 1000).substr(1);
    while (!frac.empty() && frac.back() == '0') frac.pop_back();
    return std::to_string(v / 1000) + (frac.empty() ? "" : "," + frac);
}

tz::FormulationInput generated(int count) {
    std::mt19937 rng(4711);
    tz::FormulationInput in;
    for (int i = 0; i < count; ++i) {
        tz::Candidate c;
        c.description = "Zutat " + std::to_string(i);
        c.price = decimal(5 + int(rng() % 60)) + std::to_string(rng() % 10);
        c.nutrients = {decimal(int(rng() % 800)), decimal(int(rng() % 300)),
                       decimal(int(rng() % 800)), decimal(int(rng() % 600))};
        static const char* uppers[] = {"", "5", "10", "20", "30", "40", "50"};
        c.upper = uppers[rng() % 7];
        in.candidates.push_back(c);
    }
    in.targets.min = {"35", "6", "30", "20"};
    in.targets.max = {"40", "12", "45", "35"};
    return in;
}

// One tight case. bundled: whole-number nutrients and prices in cents, as the
// bundled database holds them; else up to three decimals. Targets lie around
// the content of a random mix within the usable shares, so most can hold.
tz::FormulationInput tightCase(int count, int index, bool bundled) {
    std::mt19937 rng(static_cast<unsigned>(count * 7919 + index));
    const auto pick = [&](int range) { return int(rng() % unsigned(range)); };
    static const std::array<int, 4> highest{80000, 30000, 85000, 100000};  // thousandths
    static const std::array<int, 6> ties{12500, 25000, 37500, 50000, 62500, 75000};
    static const char* uppers[] = {"", "5", "10", "20", "30", "40", "50"};
    tz::FormulationInput in;
    std::vector<std::array<int, 4>> value;
    std::vector<double> upper;
    for (int i = 0; i < count; ++i) {
        tz::Candidate c;
        c.description = "Zutat " + std::to_string(i);
        std::array<int, 4> v{};
        for (int k = 0; k < 4; ++k) {
            v[k] = pick(highest[static_cast<std::size_t>(k)]);
            if (bundled) v[k] -= v[k] % 1000;
            // Near a rounding tie: many shares put a row's box figure on ,5.
            if (pick(4) == 0) v[k] = ties[static_cast<std::size_t>(pick(6))] % highest[k];
            c.nutrients[static_cast<std::size_t>(k)] = thousandths(v[k]);
        }
        const int cents = 30 + pick(870);
        c.price = bundled ? thousandths(cents * 10) : thousandths(cents * 10 + pick(10));
        c.upper = uppers[pick(7)];
        upper.push_back(c.upper[0] == '\0' ? 100 : std::atof(c.upper.c_str()));
        value.push_back(v);
        in.candidates.push_back(c);
    }
    in.eggs = {true, index % 2 ? "4" : "8", "6,5", "5,25", "0,4"};
    const std::array<double, 4> eggPercent{index % 2 ? 2.6 : 5.2, index % 2 ? 2.1 : 4.2,
                                           index % 2 ? 0.16 : 0.32, 0};
    // A random mix within the usable shares: a few candidates, capped, filled up.
    std::vector<double> x(static_cast<std::size_t>(count), 0);
    double rest = 100;
    for (int tries = 0; tries < 4 * count && rest > 1e-9; ++tries) {
        const auto i = static_cast<std::size_t>(pick(count));
        const double add = std::min(upper[i] - x[i], rest * (0.2 + pick(80) / 100.0));
        x[i] += add;
        rest -= add;
    }
    std::array<double, 4> content{};
    for (int k = 0; k < 4; ++k) {
        for (std::size_t i = 0; i < x.size(); ++i)
            content[static_cast<std::size_t>(k)] +=
                x[i] * value[i][static_cast<std::size_t>(k)] / 1e5;
        content[static_cast<std::size_t>(k)] += eggPercent[static_cast<std::size_t>(k)];
    }
    const int kind = index % 3;
    for (int k = 0; k < 4; ++k) {
        const int c = static_cast<int>(content[static_cast<std::size_t>(k)] * 10);  // tenths
        auto& lo = in.targets.min[static_cast<std::size_t>(k)];
        auto& hi = in.targets.max[static_cast<std::size_t>(k)];
        if (kind == 0) {  // protein min = max, fat a range of 3 points
            if (k == 0) lo = hi = decimal(c);
            if (k == 1) lo = decimal(std::max(0, c - 10)), hi = decimal(c + 20);
        } else if (kind == 1) {  // every nutrient within 0,5 points
            lo = decimal(std::max(0, c - 2));
            hi = decimal(c + 3);
        } else {  // every nutrient within 3 whole points
            lo = std::to_string(std::max(0, c / 10 - 1));
            hi = std::to_string(c / 10 + 2);
        }
    }
    return in;
}

struct Timed {
    tz::MixAnswer answer;
    double ms = 0, cpuMs = 0;
};

// One solve, stopped at the cap. CPU time beside the wall time: on a shared
// machine the wall time mostly measures the other processes.
Timed solveCapped(const tz::FormulationInput& in, tz::LpSolver& solver, double cap) {
    Timed t;
    const auto start = std::chrono::steady_clock::now();
    const std::clock_t cpuStart = std::clock();
    const auto seconds = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    tz::Optimizer opt(in, tz::Locale::german(), solver);
    try {
        t.answer = opt.solve([&] { return seconds() < cap; });
    } catch (const tz::AppError&) {
        t.answer.outcome = tz::Outcome::Stopped;  // a stop the solver took for a failure
    }
    t.ms = seconds() * 1000;
    t.cpuMs = 1000.0 * static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    return t;
}

// Each case solved once; a case that passes the cap is stopped (and counted).
void solveTightSet(benchmark::State& state) {
    const int low = static_cast<int>(state.range(0)), high = static_cast<int>(state.range(1));
    const int cases = std::getenv("TZ_BENCH_CASES") ? std::atoi(std::getenv("TZ_BENCH_CASES")) : 50;
    const double cap =
        std::getenv("TZ_BENCH_CAP_S") ? std::atof(std::getenv("TZ_BENCH_CAP_S")) : 30;
    auto solver = tz::makeCoinSolver();
    for (auto _ : state) {
        std::vector<double> ms, cpu, provenMs;
        int optimal = 0, missed = 0, infeasible = 0, stopped = 0;
        const int first =
            std::getenv("TZ_BENCH_FIRST") ? std::atoi(std::getenv("TZ_BENCH_FIRST")) : 0;
        for (int index = first; index < first + cases; ++index) {
            const int count = low + index % (high - low + 1);
            const tz::FormulationInput in = tightCase(count, index, count >= 1000);
            const Timed t = solveCapped(in, *solver, cap);
            const tz::MixAnswer& a = t.answer;
            ms.push_back(t.ms);
            cpu.push_back(t.cpuMs);
            if (std::getenv("TZ_BENCH_VERBOSE"))
                std::fprintf(stderr, "case %d: %d candidates, outcome %d, %.0f ms (CPU %.0f ms)\n",
                             index, count, static_cast<int>(a.outcome), ms.back(), cpu.back());
            switch (a.outcome) {
                case tz::Outcome::Optimal:
                    ++optimal;
                    provenMs.push_back(ms.back());
                    break;
                case tz::Outcome::TargetsMissed:
                    ++missed;
                    break;
                case tz::Outcome::Infeasible:
                    ++infeasible;
                    break;
                default:
                    ++stopped;
            }
        }
        std::sort(ms.begin(), ms.end());
        std::sort(cpu.begin(), cpu.end());
        state.counters["median_cpu_ms"] = cpu[cpu.size() / 2];
        state.counters["worst_cpu_ms"] = cpu.back();
        state.counters["median_ms"] = ms[ms.size() / 2];
        state.counters["worst_ms"] = ms.back();
        // The cases whose answer is a proven cheapest mix; the others add the
        // nearest-mix search, which stops after a quarter second.
        std::sort(provenMs.begin(), provenMs.end());
        if (!provenMs.empty()) {
            state.counters["optimal_median_ms"] = provenMs[provenMs.size() / 2];
            state.counters["optimal_worst_ms"] = provenMs.back();
        }
        state.counters["optimal"] = optimal;
        state.counters["missed"] = missed;
        state.counters["infeasible"] = infeasible;
        state.counters["stopped"] = stopped;
    }
}
BENCHMARK(solveTightSet)
    ->Args({4, 12})
    ->Args({30, 30})
    ->Args({80, 80})
    ->Args({1000, 1000})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// How long "Abbrechen" can wait at most: the longest stretch between two looks
// at the cancel (start and end included) while 1,000-candidate tight cases are
// solved, capped at a few seconds each.
void longestWaitForCancel(benchmark::State& state) {
    const int cases = std::getenv("TZ_BENCH_CASES") ? std::atoi(std::getenv("TZ_BENCH_CASES")) : 10;
    const double cap = 3;
    auto solver = tz::makeCoinSolver();
    for (auto _ : state) {
        std::vector<double> longest;
        for (int index = 0; index < cases; ++index) {
            const tz::FormulationInput in = tightCase(1000, index, true);
            const auto start = std::chrono::steady_clock::now();
            auto last = start;
            double worst = 0;
            const auto look = [&] {
                const auto now = std::chrono::steady_clock::now();
                worst =
                    std::max(worst, std::chrono::duration<double, std::milli>(now - last).count());
                last = now;
                return std::chrono::duration<double>(now - start).count() < cap;
            };
            tz::Optimizer opt(in, tz::Locale::german(), *solver);
            try {
                benchmark::DoNotOptimize(opt.solve(look).outcome);
            } catch (const tz::AppError&) {
            }
            look();
            longest.push_back(worst);
        }
        std::sort(longest.begin(), longest.end());
        state.counters["median_longest_ms"] = longest[longest.size() / 2];
        state.counters["worst_longest_ms"] = longest.back();
    }
}
BENCHMARK(longestWaitForCancel)->Iterations(1)->Unit(benchmark::kMillisecond);

void solveGenerated(benchmark::State& state) {
    const tz::FormulationInput in = generated(static_cast<int>(state.range(0)));
    auto solver = tz::makeCoinSolver();
    for (auto _ : state) {
        tz::Optimizer opt(in, tz::Locale::german(), *solver);
        const tz::MixAnswer a = opt.solve();
        if (a.outcome != tz::Outcome::Optimal) state.SkipWithError("kein optimaler Mix");
        benchmark::DoNotOptimize(a.pricePerKg);
    }
}
BENCHMARK(solveGenerated)->Arg(80)->Arg(1000)->Unit(benchmark::kMillisecond);

void continuousOnly(benchmark::State& state) {
    const tz::FormulationInput in = generated(static_cast<int>(state.range(0)));
    auto solver = tz::makeCoinSolver();
    for (auto _ : state) {
        tz::Optimizer opt(in, tz::Locale::german(), *solver);
        benchmark::DoNotOptimize(opt.continuous().pricePerKg);
    }
}
BENCHMARK(continuousOnly)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

// Targets no mix can keep: the conflict search and the reachable ranges, which
// solve the continuous problem a few dozen times.
void conflictSearch(benchmark::State& state) {
    tz::FormulationInput in = generated(static_cast<int>(state.range(0)));
    in.targets.min[0] = "99";
    auto solver = tz::makeCoinSolver();
    for (auto _ : state) {
        tz::Optimizer opt(in, tz::Locale::german(), *solver);
        const tz::MixAnswer a = opt.continuous();
        if (a.outcome != tz::Outcome::Infeasible) state.SkipWithError("Ziele sind erfüllbar");
        benchmark::DoNotOptimize(a.conflicting.size());
    }
}
BENCHMARK(conflictSearch)->Arg(80)->Arg(1000)->Unit(benchmark::kMillisecond);

namespace {

// Two or three contents held exactly at once (whole percents near a mix of
// four candidates, three-decimal data): each case once, capped, reported as
// median and worst wall time and how many reached the cap.
void severalExactContents(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0)), exact = static_cast<int>(state.range(1));
    const int cases = std::getenv("TZ_BENCH_CASES") ? std::atoi(std::getenv("TZ_BENCH_CASES")) : 12;
    const double cap =
        std::getenv("TZ_BENCH_CAP_S") ? std::atof(std::getenv("TZ_BENCH_CAP_S")) : 10;
    auto solver = tz::makeCoinSolver();
    for (auto _ : state) {
        std::vector<double> ms;
        int capped = 0, optimal = 0;
        for (int index = 0; index < cases; ++index) {
            std::mt19937 rng(static_cast<unsigned>(index * 31 + n));
            const auto pick = [&](int range) { return int(rng() % unsigned(range)); };
            tz::FormulationInput in;
            std::vector<std::array<int, 4>> value;
            for (int i = 0; i < n; ++i) {
                tz::Candidate c;
                c.description = "Zutat " + std::to_string(i);
                std::array<int, 4> v{};
                for (std::size_t k = 0; k < 4; ++k) {
                    v[k] = pick(80000);
                    c.nutrients[k] = thousandths(v[k]);
                }
                value.push_back(v);
                c.price = thousandths(1000 + pick(8000));
                c.upper = "30";
                in.candidates.push_back(c);
            }
            std::array<double, 4> content{};
            for (int j = 0; j < 4; ++j)
                for (std::size_t k = 0; k < 4; ++k)
                    content[k] += 25.0 * value[static_cast<std::size_t>(pick(n))][k] / 1e5;
            for (std::size_t k = 0; k < static_cast<std::size_t>(exact); ++k)
                in.targets.min[k] = in.targets.max[k] = std::to_string(int(content[k] + 0.5));
            const Timed t = solveCapped(in, *solver, cap);
            ms.push_back(t.ms);
            if (t.answer.outcome == tz::Outcome::Stopped) ++capped;
            if (t.answer.outcome == tz::Outcome::Optimal) ++optimal;
        }
        std::sort(ms.begin(), ms.end());
        state.counters["median_ms"] = ms[ms.size() / 2];
        state.counters["worst_ms"] = ms.back();
        state.counters["optimal"] = optimal;
        state.counters["stopped"] = capped;
    }
}
BENCHMARK(severalExactContents)
    ->Args({10, 2})
    ->Args({20, 2})
    ->Args({20, 3})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
