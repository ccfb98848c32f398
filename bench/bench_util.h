#pragma once
// Measuring aids the benchmarks share.
#include <benchmark/benchmark.h>

#include <string>

namespace tz::bench {

// Reports the bytes of path once per iteration, so results read as throughput.
void setFileBytes(benchmark::State& state, const std::string& path);

// The bare baseline of reading a file: every node visited by libxml2's
// streaming reader, nothing kept. Returns the number of nodes.
int streamAllNodes(const std::string& path);

}  // namespace tz::bench
