// Undo history of the mix: 1,000 edits of a 30-row mix recorded, then every
// kept step undone and redone. The counters state the memory the history holds.
#include <benchmark/benchmark.h>

#include <string>

#include "mix/mix_history.h"

namespace {

constexpr int kHistoryRows = 30;
constexpr int kEdits = 1000;

tz::MixState mixOf(int rows) {
    tz::MixState s;
    s.name = "Herbst-Mix mit Fischmehl und Birdfood";
    s.datum = "15.12.2026";
    s.eier = "6";
    s.kilo = "2,5";
    s.remarks = {"Fein mahlen, 20 mm rollen.", "Im Kühlschrank lagern."};
    s.rows.resize(static_cast<std::size_t>(rows) + 1);  // the input row last
    for (int r = 0; r < rows; ++r) {
        tz::RecipeRow& row = s.rows[static_cast<std::size_t>(r)];
        row.cells = {std::to_string(r + 1),
                     "3,3",
                     "Fischmehl LT94 Sorte " + std::to_string(r),
                     "Mehle",
                     "Händler Nord",
                     "0,08",
                     "2,50",
                     "70",
                     "9",
                     "0",
                     "0,6",
                     "20"};
    }
    return s;
}

void BM_ThousandEditsUndoneAndRedone(benchmark::State& state) {
    const tz::MixState start = mixOf(kHistoryRows);
    std::size_t bytes = 0;
    std::size_t steps = 0;
    for (auto _ : state) {
        tz::MixHistory history;
        history.reset(start);
        tz::MixState mix = start;
        for (int i = 0; i < kEdits; ++i) {
            // A share typed into one row after another, each its own step.
            mix.rows[static_cast<std::size_t>(i % kHistoryRows)].cells[tz::ColShare] =
                std::to_string(i % 97) + ",5";
            history.record(mix);
        }
        bytes = history.bytes();
        steps = history.undoSteps();
        while (history.canUndo()) benchmark::DoNotOptimize(history.undo());
        while (history.canRedo()) benchmark::DoNotOptimize(history.redo());
    }
    state.counters["kept_steps"] = static_cast<double>(steps);
    state.counters["history_KiB"] = static_cast<double>(bytes) / 1024.0;
    state.counters["snapshot_KiB"] = static_cast<double>(start.bytes()) / 1024.0;
}
BENCHMARK(BM_ThousandEditsUndoneAndRedone)->Unit(benchmark::kMillisecond);

// A run of 1,000 keystrokes in one cell: one step, one extra snapshot.
void BM_ThousandKeystrokesInOneCell(benchmark::State& state) {
    const tz::MixState start = mixOf(kHistoryRows);
    for (auto _ : state) {
        tz::MixHistory history;
        history.reset(start);
        tz::MixState mix = start;
        std::string text;
        for (int i = 0; i < kEdits; ++i) {
            text += static_cast<char>('0' + i % 10);
            mix.rows[0].cells[tz::ColDescription] = text;
            history.record(mix, "cell 2,1");
        }
        history.undo();
        history.redo();
        benchmark::DoNotOptimize(history.current());
    }
}
BENCHMARK(BM_ThousandKeystrokesInOneCell)->Unit(benchmark::kMillisecond);

}  // namespace
