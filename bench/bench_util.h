#pragma once
// Measuring aids the benchmarks share.
#include <benchmark/benchmark.h>
#include <libxml/parser.h>

#include <string>

namespace tz::bench {

// Reports the bytes of path once per iteration, so results read as throughput.
void setFileBytes(benchmark::State& state, const std::string& path);

// The bare baseline of reading a file: every node visited by libxml2's
// streaming reader, nothing kept. Returns the number of nodes.
int streamAllNodes(const std::string& path);

// libxml2's options for the bare baselines: no network, no messages.
inline constexpr int kBareParseOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

// Flushes a written file to disk, as the program's atomic write does.
void fsyncFile(const std::string& path);

}  // namespace tz::bench
