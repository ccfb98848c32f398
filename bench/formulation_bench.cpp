// The least-cost mix on generated candidate lists: 80 candidates as a large
// recipe, 1,000 as a whole database group, each with all four nutrient ranges.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "formulation/optimizer.h"

namespace {

std::string decimal(int tenths) {
    return std::to_string(tenths / 10) + "," + std::to_string(tenths % 10);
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
