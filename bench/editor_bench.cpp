// The database editor's load when shown, header sorting and save, each beside
// its bare baseline on the same generated databases.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlsave.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <string>

#include "bench/bench_util.h"
#include "bench/db_generator.h"
#include "database/edit.h"
#include "platform/ini.h"
#include "tests/support/null_ui.h"

namespace {

// The desktop answers the save dialog with one path and every question with Yes.
class BenchUi : public tz::test::NullUi {
public:
    // Empty until BM_EditorSave sets it; the dialog answer below reads it at the moment of the
    // call.
    std::string savePath;
    tz::MsgResult message(const std::string&, tz::MsgType, tz::MsgButtons) override {
        return tz::MsgResult::Yes;
    }
    // Even an empty path comes back as an engaged optional, so the caller does not see a dialog
    // without an answer.
    std::optional<std::string> saveFileDialog(const tz::FileDialogRequest&) override {
        return savePath;
    }
};

// One editor on the generated file of the given size, shown once.
struct Editor {
    // The order of steps matters: the folder must exist before options.ini can be written, and the
    // temporary stream closes at the end of its statement, so the text is in the file before
    // Settings is built on that folder.
    explicit Editor(int records)
        : folder("/tmp/tz_bench_editor_" + std::to_string(records) + "/"),
          file(tz::bench::generateDatabaseFile(records)) {
        std::filesystem::create_directories(folder);
        std::ofstream(folder + "options.ini") << "[datenbank]\ndatei=" << file << "\n";
        settings = std::make_unique<tz::Settings>(folder);
        frm = std::make_unique<tz::Tfrm_db>(ui, *settings, tz::Locale::german(), [] {
            return tz::Date{2026, 12, 15};
        });
        // Hooked up before the form is created and shown, so that editorSort can later reset the
        // sort state through order.
        frm->listOrder = &order;
        frm->FormCreate();
        // This first load is paid for during set-up; the calls timed in BM_EditorFormShow are
        // repeated loads on an existing editor.
        frm->FormShow();
    }

    // Ends in a slash, since file names are appended to it directly.
    std::string folder;
    std::string file;
    BenchUi ui;
    tz::ListSortState order;
    std::unique_ptr<tz::Settings> settings;
    // Declared last so that it is destroyed first: the form was handed ui, *settings and &order,
    // which therefore outlive it.
    std::unique_ptr<tz::Tfrm_db> frm;
};

// Google Benchmark may call a benchmark function several times while it looks for an iteration
// count, so one editor per size is built and kept until the program ends. Benchmarks of the same
// size share it and meet the state the previous one left. If the constructor throws, the null
// entry stays in the map and the next call tries again.
Editor& editorOf(int records) {
    static std::map<int, std::unique_ptr<Editor>> editors;
    auto& e = editors[records];
    if (!e) e = std::make_unique<Editor>(records);
    return *e;
}

// The file's records in an order a sort has to work on.
const std::vector<tz::IngredientRecord>& shuffledRecords(int records) {
    static std::map<int, std::vector<tz::IngredientRecord>> cache;
    auto& r = cache[records];
    if (r.empty()) {
        const tz::Tfrm_db& frm = *editorOf(records).frm;
        // The rows are copied out, so later sorting in the editor leaves this starting order
        // alone.
        for (int i = 0; i < frm.list().rowCount(); ++i) r.push_back(frm.list().row(i));
        // The fixed seed gives the same shuffled order in each run of the same build, which keeps
        // timings comparable.
        std::shuffle(r.begin(), r.end(), std::mt19937(4711));
    }
    return r;
}

// ---- load when shown ----------------------------------------------------------

void BM_EditorFormShow(benchmark::State& state) {
    Editor& e = editorOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        e.frm->FormShow();
        benchmark::DoNotOptimize(e.frm->database().records.data());
    }
    tz::bench::setFileBytes(state, e.file);
}

// Every node of the file visited by libxml2's streaming reader, nothing kept.
void BM_EditorBareStreamingParse(benchmark::State& state) {
    const std::string path = tz::bench::generateDatabaseFile(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(tz::bench::streamAllNodes(path));
    tz::bench::setFileBytes(state, path);
}

// ---- sorting ------------------------------------------------------------------

void editorSort(benchmark::State& state, int column) {
    const int records = static_cast<int>(state.range(0));
    Editor& e = editorOf(records);
    const std::vector<tz::IngredientRecord>& start = shuffledRecords(records);
    for (auto _ : state) {
        state.PauseTiming();
        // Puts the shuffled order back outside the timing; otherwise the second pass would sort
        // records already in order.
        e.frm->list().replaceRecords(start);
        e.order.previousColumn = -1;  // every click an ascending first click
        state.ResumeTiming();
        e.frm->ListView1ColumnClick(column);
        benchmark::DoNotOptimize(e.frm->database().records.data());
    }
}

// Lower bound for a header click: the keys are taken from the records once, before the loop, and
// only they are moved, not whole records. Key appears in no parameter, so callers must name it;
// the two callables are deduced.
template <class Key, class KeyOf, class Less>
void bareSort(benchmark::State& state, int column, KeyOf keyOf, Less less) {
    const std::vector<tz::IngredientRecord>& start =
        shuffledRecords(static_cast<int>(state.range(0)));
    std::vector<Key> keys;
    for (const auto& r : start) keys.push_back(keyOf(r[column]));
    for (auto _ : state) {
        state.PauseTiming();
        // A fresh unsorted copy for each pass, made while the clock is stopped.
        std::vector<Key> work = keys;
        state.ResumeTiming();
        std::sort(work.begin(), work.end(), less);
        benchmark::DoNotOptimize(work.data());
    }
}

constexpr int kTextColumn = 2;    // "Beschreibung"
constexpr int kNumberColumn = 6;  // "Prot%": few distinct values
constexpr int kIdColumn = 0;      // "ID": every value once

void BM_EditorSortText(benchmark::State& state) { editorSort(state, kTextColumn); }
void BM_BareStdSortTextKeys(benchmark::State& state) {
    // The three-way result becomes a strict "less" through < 0; with <= 0 equal texts would each
    // come before the other, which std::sort does not allow.
    bareSort<std::string>(
        state, kTextColumn, [](const std::string& s) { return s; },
        [](const std::string& a, const std::string& b) { return tz::compareText(a, b) < 0; });
}
void BM_EditorSortNumber(benchmark::State& state) { editorSort(state, kNumberColumn); }
void BM_BareStdSortNumberKeys(benchmark::State& state) {
    bareSort<std::int32_t>(
        state, kNumberColumn, [](const std::string& s) { return tz::wholeNumberKey(s); },
        [](std::int32_t a, std::int32_t b) { return a < b; });
}

void BM_EditorSortId(benchmark::State& state) { editorSort(state, kIdColumn); }
void BM_BareStdSortIdKeys(benchmark::State& state) {
    bareSort<std::int32_t>(
        state, kIdColumn, [](const std::string& s) { return tz::wholeNumberKey(s); },
        [](std::int32_t a, std::int32_t b) { return a < b; });
}

// ---- save ---------------------------------------------------------------------

void BM_EditorSave(benchmark::State& state) {
    Editor& e = editorOf(static_cast<int>(state.range(0)));
    e.ui.savePath = e.folder + "saved.tdd";
    e.settings->store(tz::SettingKey::Database, e.ui.savePath);  // no question asked
    for (auto _ : state) {
        // Set before each click, so that each pass starts from a list marked as changed.
        e.frm->link.lstchange = true;
        e.frm->Button4Click();
    }
    tz::bench::setFileBytes(state, e.ui.savePath);
    // The editor is shared, so its setting goes back to the generated file for whatever uses this
    // size next.
    e.settings->store(tz::SettingKey::Database, e.file);
}

// libxml2 writing the same document from its DOM, flushed to disk as the
// editor's write is.
void BM_BareSaveDomFsync(benchmark::State& state) {
    const int records = static_cast<int>(state.range(0));
    // Parsed once before the loop, so the timing covers writing and flushing but not building the
    // tree.
    xmlDocPtr doc = xmlReadFile(tz::bench::generateDatabaseFile(records).c_str(), nullptr,
                                tz::bench::kBareParseOptions);
    // Taking the folder from editorOf also makes sure it exists, at the price of building the
    // editor if this is its first use; that happens outside the loop.
    const std::string out = editorOf(records).folder + "bare.tdd";
    for (auto _ : state) {
        xmlSaveFileEnc(out.c_str(), doc, "ISO-8859-1");
        tz::bench::fsyncFile(out);
    }
    // Done before the output file is removed below.
    tz::bench::setFileBytes(state, out);
    xmlFreeDoc(doc);
    std::remove(out.c_str());
}

// The file's bytes written and flushed: what any save of it costs at least.
void BM_BareWriteBytesFsync(benchmark::State& state) {
    const int records = static_cast<int>(state.range(0));
    const std::string path = tz::bench::generateDatabaseFile(records);
    std::ifstream in(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::string out = editorOf(records).folder + "bytes.tdd";
    for (auto _ : state) {
        // Opening, truncating and closing are part of the timed pass, and each pass starts from an
        // empty file.
        const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        benchmark::DoNotOptimize(::write(fd, bytes.data(), bytes.size()));
        ::fsync(fd);
        ::close(fd);
    }
    tz::bench::setFileBytes(state, out);
    std::remove(out.c_str());
}

// Chained onto the registration that BENCHMARK expands to. The arguments are record counts, read
// back as state.range(0); at about 290 bytes a record they give files of roughly 2.9 MB and 29 MB.
#define TZ_EDITOR_SIZES ->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)
// Benchmarks run in the order registered here. Loading comes before the sorts and saving after
// them, so in a full run the save meets the shared editor as the ID sort left it.
BENCHMARK(BM_EditorBareStreamingParse) TZ_EDITOR_SIZES;
BENCHMARK(BM_EditorFormShow) TZ_EDITOR_SIZES;
BENCHMARK(BM_BareStdSortTextKeys) TZ_EDITOR_SIZES;
BENCHMARK(BM_EditorSortText) TZ_EDITOR_SIZES;
BENCHMARK(BM_BareStdSortNumberKeys) TZ_EDITOR_SIZES;
BENCHMARK(BM_EditorSortNumber) TZ_EDITOR_SIZES;
BENCHMARK(BM_BareStdSortIdKeys) TZ_EDITOR_SIZES;
BENCHMARK(BM_EditorSortId) TZ_EDITOR_SIZES;
BENCHMARK(BM_BareWriteBytesFsync) TZ_EDITOR_SIZES;
BENCHMARK(BM_BareSaveDomFsync) TZ_EDITOR_SIZES;
BENCHMARK(BM_EditorSave) TZ_EDITOR_SIZES;

}  // namespace
