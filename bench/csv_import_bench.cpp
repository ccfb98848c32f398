// The editor's CSV import (file read, title row, every field checked) on a
// generated list and on files that are nothing but separators: time per MB and
// the peak memory beside the file's size.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <map>
#include <new>
#include <string>

#include "bench/bench_util.h"
#include "bench/db_generator.h"
#include "database/database_csv.h"
#include "database/database_file.h"
#include "platform/csv.h"
#include "platform/errors.h"

namespace {

// The heap in use and its high-water mark, counted by the operator new below:
// the import keeps everything it holds there. (The resident-size high-water
// mark of the other benchmarks does not come back down in a forked child on
// every kernel this runs on.)
std::atomic<std::size_t> heapNow{0};
std::atomic<std::size_t> heapPeak{0};

void* countedAllocation(std::size_t bytes) {
    void* p = std::malloc(bytes == 0 ? 1 : bytes);
    if (p == nullptr) throw std::bad_alloc();
    const std::size_t now = heapNow += malloc_usable_size(p);
    std::size_t peak = heapPeak.load(std::memory_order_relaxed);
    while (now > peak && !heapPeak.compare_exchange_weak(peak, now)) {
    }
    return p;
}

void countedRelease(void* p) noexcept {
    if (p == nullptr) return;
    heapNow -= malloc_usable_size(p);
    std::free(p);
}

// Heap bytes added at the peak of work.
template <class Work>
double heapPeakOf(Work work) {
    const std::size_t base = heapNow.load();
    heapPeak = base;
    work();
    return static_cast<double>(heapPeak.load() - base);
}

// A list of `records` generated records as the editor exports it; cached under /tmp.
std::string csvListFile(int records) {
    static std::map<int, std::string> made;
    auto it = made.find(records);
    if (it != made.end()) return it->second;
    const std::string path = "/tmp/tz_bench_list_" + std::to_string(records) + ".csv";
    const tz::DatabaseContents c = tz::LoadDatabaseFile(tz::bench::generateDatabaseFile(records));
    std::ofstream(path, std::ios::binary) << tz::databaseToCsv(c.records, tz::Locale::german());
    return made.emplace(records, path).first->second;
}

std::string separatorsFile(std::size_t megabytes) {
    const std::string path = "/tmp/tz_bench_semicolons_" + std::to_string(megabytes) + ".csv";
    std::ofstream(path, std::ios::binary) << std::string(megabytes << 20, ';');
    return path;
}

// What "Import CSV…" does up to handing the records to the list; a refusal counts as done.
std::size_t importCsv(const std::string& path) {
    try {
        return tz::databaseFromCsv(tz::readCsvFile(path), tz::Locale::german(),
                                   tz::kMaxDatabaseRecords)
            .size();
    } catch (const tz::CsvError&) {
        return 0;
    }
}

void measure(benchmark::State& state, const std::string& path) {
    for (auto _ : state) benchmark::DoNotOptimize(importCsv(path));
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    const double fileBytes = static_cast<double>(in.tellg());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fileBytes));
    state.counters["s_per_MB"] =
        benchmark::Counter(fileBytes / 1e6, benchmark::Counter::kIsIterationInvariantRate |
                                                benchmark::Counter::kInvert);
    const double peak = heapPeakOf([&] { benchmark::DoNotOptimize(importCsv(path)); });
    state.counters["file_MB"] = fileBytes / 1e6;
    state.counters["peak_MB"] = peak / 1e6;
    state.counters["peak_per_file"] = peak / fileBytes;
}

void BM_CsvImportList(benchmark::State& state) {
    measure(state, csvListFile(static_cast<int>(state.range(0))));
}

// Refused at the title row, which is looked at first.
void BM_CsvImportSemicolons(benchmark::State& state) {
    measure(state, separatorsFile(static_cast<std::size_t>(state.range(0))));
}

BENCHMARK(BM_CsvImportList)->Arg(10000)->Arg(100000)->Arg(300000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CsvImportSemicolons)->Arg(16)->Arg(63)->Unit(benchmark::kMillisecond);

}  // namespace

void* operator new(std::size_t bytes) { return countedAllocation(bytes); }
void operator delete(void* p) noexcept { countedRelease(p); }
void operator delete(void* p, std::size_t) noexcept { countedRelease(p); }
