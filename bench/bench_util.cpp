/*
 * Small libxml2 and file-system helpers that the benchmarks run inside or right after their timing
 * loops.
 */
#include "bench/bench_util.h"

#include <fcntl.h>
#include <libxml/parser.h>
#include <libxml/xmlreader.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>

namespace tz::bench {
namespace {

void silence(void*, xmlErrorPtr) {}

}  // namespace

void setFileBytes(benchmark::State& state, const std::string& path) {
    // Needs path to exist still: 10 iterations over a 2,000-byte file count as 20,000 bytes.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(std::filesystem::file_size(path)));
}

int streamAllNodes(const std::string& path) {
    xmlTextReaderPtr reader = xmlReaderForFile(
        path.c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    xmlTextReaderSetStructuredErrorHandler(reader, silence, nullptr);
    // The loop ends at the end of the document or at a parse error, so a broken file yields the
    // nodes before the error.
    int nodes = 0;
    while (xmlTextReaderRead(reader) == 1) ++nodes;
    xmlFreeTextReader(reader);
    return nodes;
}

void fsyncFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace tz::bench
