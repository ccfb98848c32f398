// Database file load and save beside bare libxml2 on the same generated files.
#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlsave.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <string>

#include "bench/bench_util.h"
#include "bench/db_generator.h"
#include "database/database_file.h"

namespace {

// Loads each size once and keeps it for the rest of the run. The returned reference stays valid
// when other sizes are added, because std::map does not move its elements.
const tz::IngredientDatabase& databaseOf(int records) {
    static std::map<int, tz::IngredientDatabase> cache;
    auto it = cache.find(records);
    if (it == cache.end()) {
        tz::DatabaseContents c = tz::LoadDatabaseFile(tz::bench::generateDatabaseFile(records));
        tz::IngredientDatabase db;
        db.groups = std::move(c.groups);
        db.records = std::move(c.records);
        // The generator numbers its records from 1 to records, so the highest id equals the count.
        db.idmax = records;
        it = cache.emplace(records, std::move(db)).first;
    }
    return it->second;
}

void BM_LoadDatabaseFile(benchmark::State& state) {
    // Generated before the loop, so writing the file is not part of the timing.
    const std::string path = tz::bench::generateDatabaseFile(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        tz::DatabaseContents c = tz::LoadDatabaseFile(path);
        // Keeps the optimizer from dropping the load; freeing c at the end of the iteration is
        // timed too.
        benchmark::DoNotOptimize(c.records.data());
    }
    tz::bench::setFileBytes(state, path);
    // Memory is measured with one extra load at the largest size only, after the timed loop.
    if (state.range(0) == 100000) {
        std::ifstream in(path, std::ios::binary | std::ios::ate);
        const double fileSize = static_cast<double>(in.tellg());
        const double peak = tz::bench::peakBytesOf([&] {
            tz::DatabaseContents c = tz::LoadDatabaseFile(path);
            benchmark::DoNotOptimize(c.records.data());
        });
        // A peak of 50,000,000 bytes for a 20,000,000-byte file gives 50 here and 2.5 per file.
        state.counters["peak_MB"] = peak / 1e6;
        state.counters["peak_per_file"] = peak / fileSize;
    }
}

void BM_BareReaderLoop(benchmark::State& state) {
    const std::string path = tz::bench::generateDatabaseFile(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(tz::bench::streamAllNodes(path));
    tz::bench::setFileBytes(state, path);
}

void BM_BareDomParse(benchmark::State& state) {
    const std::string path = tz::bench::generateDatabaseFile(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        xmlDocPtr doc = xmlReadFile(path.c_str(), nullptr, tz::bench::kBareParseOptions);
        benchmark::DoNotOptimize(doc);
        // Freed inside the loop, so the time covers building and releasing the tree, as the
        // program's own load does.
        xmlFreeDoc(doc);
    }
    tz::bench::setFileBytes(state, path);
    if (state.range(0) == 100000) {
        std::ifstream in(path, std::ios::binary | std::ios::ate);
        const double fileSize = static_cast<double>(in.tellg());
        const double peak = tz::bench::peakBytesOf([&] {
            xmlDocPtr doc = xmlReadFile(path.c_str(), nullptr, tz::bench::kBareParseOptions);
            benchmark::DoNotOptimize(doc);
            // Freeing before the child reads its peak does no harm, since VmHWM is a high-water
            // mark.
            xmlFreeDoc(doc);
        });
        state.counters["peak_MB"] = peak / 1e6;
        state.counters["peak_per_file"] = peak / fileSize;
    }
}

void BM_SaveDatabaseFile(benchmark::State& state) {
    const int records = static_cast<int>(state.range(0));
    const tz::IngredientDatabase& db = databaseOf(records);
    const std::string out = "/tmp/tz_bench_save_" + std::to_string(records) + ".tdd";
    for (auto _ : state) tz::SaveDatabaseFile(db, out, "15.12.2026");
    // Must come before the removal, because the size is read from the file just saved.
    tz::bench::setFileBytes(state, out);
    std::remove(out.c_str());
}

// The same content as a DOM, written by libxml2 itself; `sync` adds the flush to
// disk that the program's atomic write does.
void bareSave(benchmark::State& state, bool sync) {
    const int records = static_cast<int>(state.range(0));
    // Parsed once outside the loop, so only writing the tree is timed.
    xmlDocPtr doc = xmlReadFile(tz::bench::generateDatabaseFile(records).c_str(), nullptr,
                                tz::bench::kBareParseOptions);
    const std::string out = "/tmp/tz_bench_bare_" + std::to_string(records) + ".tdd";
    for (auto _ : state) {
        xmlSaveFileEnc(out.c_str(), doc, "ISO-8859-1");
        // The flush lies inside the timed loop; the difference between the two variants is its
        // cost.
        if (sync) tz::bench::fsyncFile(out);
    }
    tz::bench::setFileBytes(state, out);
    xmlFreeDoc(doc);
    std::remove(out.c_str());
}
void BM_BareSaveFileEnc(benchmark::State& state) { bareSave(state, false); }
void BM_BareSaveFileEncFsync(benchmark::State& state) { bareSave(state, true); }

// Begins with an arrow so that it chains onto what BENCHMARK returns. The peak counters appear
// only for the size 100000, so changing that value here means changing the checks in the load
// benchmarks too.
#define TZ_SIZES ->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)
BENCHMARK(BM_BareReaderLoop) TZ_SIZES;
BENCHMARK(BM_LoadDatabaseFile) TZ_SIZES;
BENCHMARK(BM_BareDomParse) TZ_SIZES;
BENCHMARK(BM_BareSaveFileEnc) TZ_SIZES;
BENCHMARK(BM_BareSaveFileEncFsync) TZ_SIZES;
BENCHMARK(BM_SaveDatabaseFile) TZ_SIZES;

}  // namespace
