// One drawing pass of the main window over a large mix, beside the bare cost of
// converting the same number texts. The pass should stay within a small factor
// of the parsing, settings reads included.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/main.h"
#include "platform/numbers.h"
#include "tests/support/null_ui.h"

namespace {

constexpr int kRows = 200;

class SilentUi : public tz::test::NullUi {
public:
    int textWidth(const std::string& text, const tz::FontSpec&) override {
        return static_cast<int>(text.size()) * 6;
    }
};

std::string decimal(int whole, int cents) {
    return std::to_string(whole) + "," + (cents < 10 ? "0" : "") + std::to_string(cents);
}

// A program folder with a real options.ini and a main window holding kRows rows.
struct Mix {
    std::filesystem::path folder;
    SilentUi ui;
    std::unique_ptr<tz::Tfrm_main> window;
    std::vector<std::string> numberTexts;  // the six number cells the pass converts per row

    Mix() {
        folder =
            std::filesystem::temp_directory_path() / ("tz_bench_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "options.ini")
            << "[version]\nver=1.0\n[datenbank]\ndatei=\nreload=0\n"
               "[options]\ntips=-1\nh2o=20\nprotein=40\nfett=10\nkhd=50\neicalc=0\n"
               "rollservice=2,89\nboiliefaktor=1,5\n";
        window =
            std::make_unique<tz::Tfrm_main>(ui, folder.string() + "/", tz::Locale::german(), [] {
                return tz::Date{2026, 12, 15};
            });
        window->FormCreate();
        window->mix.chk_roll.checked = true;
        tz::RecipeGrid& g = window->mix.StringGrid1;
        for (int r = 1; r <= kRows; ++r) {
            const std::vector<std::string> cells{decimal(r % 7, r % 100),       // share
                                                 "Zutat " + std::to_string(r),  // description
                                                 "Mehle",
                                                 "Lieferant",
                                                 decimal(0, r % 97),          // cost
                                                 decimal(1 + r % 9, r % 50),  // price
                                                 decimal(r % 80, r % 10),     // protein
                                                 decimal(r % 20, 5),          // fat
                                                 decimal(r % 60, 25),         // carbohydrates
                                                 decimal(400 + r, 0),         // bulk density
                                                 decimal(r % 90, 75)};        // solubility
            for (int c = 1; c <= 11; ++c) g.setCell(c, r, cells[static_cast<std::size_t>(c - 1)]);
            for (int c : {1, 5, 7, 8, 9, 11}) numberTexts.push_back(g.cell(c, r));
        }
        window->StringGrid1DrawCell();  // grows the grid over the rows
    }
    ~Mix() {
        window.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};

Mix& mix() {
    static Mix instance;
    return instance;
}

void BM_DrawingPass200Rows(benchmark::State& state) {
    tz::Tfrm_main& w = *mix().window;
    for (auto _ : state) {
        w.StringGrid1DrawCell();
        benchmark::DoNotOptimize(w.summary.totals);
    }
    if (!w.summary.totalsValid || w.mix.StringGrid1.rowCount() != kRows + 2)
        state.SkipWithError("the pass did not see the mix");
}
BENCHMARK(BM_DrawingPass200Rows);

void BM_Parse1200NumberTexts(benchmark::State& state) {
    const std::vector<std::string>& texts = mix().numberTexts;
    const tz::Locale locale = tz::Locale::german();
    for (auto _ : state) {
        double sum = 0;
        for (const std::string& t : texts) sum += tz::parseFloat(t, locale);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_Parse1200NumberTexts);

}  // namespace
