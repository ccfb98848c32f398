// Typing 1,000 keys into the mix while the recovery copy follows it: the copy
// is written a handful of times, not once per key. A fast typist's 100 ms per
// key on a steady clock stepped by hand; the view's one-second timer ticks in
// between as it would. Counter "copies" is the number of files written.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/main.h"
#include "tests/support/null_ui.h"

namespace {

constexpr int kKeys = 1000;
constexpr std::int64_t kMsPerKey = 100;

void ThousandKeysRecoveryCopies(benchmark::State& state) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("tz_bench_rec_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "options.ini") << "[options]\ntips=0\n";
    tz::test::NullUi ui;
    int copies = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto w =
            std::make_unique<tz::Tfrm_main>(ui, folder.string() + "/", tz::Locale::german(), [] {
                return tz::Date{2026, 12, 15};
            });
        w->FormCreate();
        w->StringGrid1DrawCell();
        std::int64_t now = 0;
        std::int64_t nextTick = 1000;
        w->changes.recovery().clock = [&now] { return now; };
        state.ResumeTiming();
        std::string name;
        for (int key = 0; key < kKeys; ++key) {
            name += static_cast<char>('a' + key % 26);
            w->mix.edt_mixname.text = name;
            w->edt_mixnameChange();
            now += kMsPerKey;
            for (; nextTick <= now; nextTick += 1000)
                if (w->changes.recovery().RecoveryTimer.enabled) w->RecoveryTimerTimer();
        }
        // The typist stops; the timer keeps ticking until the copy is written.
        while (w->changes.recovery().RecoveryTimer.enabled) {
            now = nextTick;
            nextTick += 1000;
            w->RecoveryTimerTimer();
        }
        copies = w->changes.recovery().store.writes();
        state.PauseTiming();
        w.reset();
        state.ResumeTiming();
    }
    state.counters["copies"] = copies;
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}
BENCHMARK(ThousandKeysRecoveryCopies)->Unit(benchmark::kMillisecond);

}  // namespace
