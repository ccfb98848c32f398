// The picker on generated databases: a group filter change (over the picker
// document while the file is unchanged) and the opening with a pending reload, beside a
// bare streaming parse of the same file.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/main.h"
#include "bench/bench_util.h"
#include "bench/db_generator.h"
#include "database/edit.h"
#include "tests/support/null_ui.h"

namespace {

// A program folder whose settings name the generated database of `records`.
struct PickerSetup {
    explicit PickerSetup(int records)
        : folder("/tmp/tz_picker_bench_" + std::to_string(records) + "/"),
          file(tz::bench::generateDatabaseFile(records)) {
        std::filesystem::create_directories(folder);
        std::ofstream(folder + "options.ini", std::ios::trunc)
            << "[datenbank]\ndatei=" << file << "\n";
        main = std::make_unique<tz::Tfrm_main>(ui, folder, tz::Locale::german(), [] {
            return tz::Date{2026, 12, 15};
        });
        main->FormCreate();
        editor = std::make_unique<tz::Tfrm_db>(ui, main->settings(), tz::Locale::german(), [] {
            return tz::Date{2026, 12, 15};
        });
        main->pickerLink.frm_db = editor.get();
    }
    ~PickerSetup() { std::filesystem::remove_all(folder); }

    std::string folder;
    std::string file;
    tz::test::NullUi ui;
    std::unique_ptr<tz::Tfrm_main> main;
    std::unique_ptr<tz::Tfrm_db> editor;
};

void BM_PickerBareParse(benchmark::State& state) {
    const std::string path = tz::bench::generateDatabaseFile(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(tz::bench::streamAllNodes(path));
    tz::bench::setFileBytes(state, path);
}

void BM_PickerGroupFilter(benchmark::State& state) {
    PickerSetup setup(static_cast<int>(state.range(0)));
    // The first key after start-up reads the file once; the keys measured find it unchanged.
    setup.main->ComboBox1Change();
    bool flip = false;
    for (auto _ : state) {
        setup.main->picker.ComboBox1Text = flip ? "Binder" : "Fischmehle";
        flip = !flip;
        setup.main->ComboBox1Change();
        benchmark::DoNotOptimize(setup.main->picker.rowCount());
    }
    tz::bench::setFileBytes(state, setup.file);
}

void BM_PickerOpenWithReload(benchmark::State& state) {
    PickerSetup setup(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        setup.main->settings().store(tz::SettingKey::Reload, "1");
        state.ResumeTiming();
        setup.main->Button2Click();
        benchmark::DoNotOptimize(setup.main->picker.rowCount());
    }
    tz::bench::setFileBytes(state, setup.file);
}

#define TZ_PICKER_SIZES ->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)
BENCHMARK(BM_PickerBareParse) TZ_PICKER_SIZES;
BENCHMARK(BM_PickerGroupFilter) TZ_PICKER_SIZES;
BENCHMARK(BM_PickerOpenWithReload) TZ_PICKER_SIZES;

}  // namespace
