#pragma once
// Measuring aids the benchmarks share.
#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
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

// Peak resident memory added by `work`, measured in a forked child so earlier
// runs and the benchmark library do not count. Bytes.
template <class Work>
double peakBytesOf(Work work) {
    int fds[2];
    if (::pipe(fds) != 0) return -1;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        auto kib = [](const char* key) {
            std::ifstream status("/proc/self/status");
            std::string line;
            while (std::getline(status, line)) {
                if (line.rfind(key, 0) == 0) return std::stol(line.substr(std::strlen(key)));
            }
            return 0L;
        };
        const long before = kib("VmRSS:");
        work();
        const long peak = kib("VmHWM:");
        const long delta = (peak - before) * 1024;
        [[maybe_unused]] auto w = ::write(fds[1], &delta, sizeof delta);
        ::_exit(0);
    }
    ::close(fds[1]);
    long delta = -1;
    [[maybe_unused]] auto r = ::read(fds[0], &delta, sizeof delta);
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return static_cast<double>(delta);
}

}  // namespace tz::bench
