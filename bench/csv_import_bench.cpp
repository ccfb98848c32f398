// The editor's CSV import (file read, title row, every field checked) on a
// generated list and on files that are nothing but separators: time per MB and
// the peak memory beside the file's size.
#include <benchmark/benchmark.h>

#include <fstream>
#include <map>
#include <string>

#include "bench/bench_util.h"
#include "bench/db_generator.h"
#include "database/database_csv.h"
#include "database/database_file.h"
#include "platform/csv.h"
#include "platform/errors.h"

namespace {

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
    const double peak = tz::bench::peakBytesOf([&] { benchmark::DoNotOptimize(importCsv(path)); });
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
