// The XML layer beside bare libxml2 on the same generated database files.
#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlsave.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench/bench_util.h"
#include "bench/db_generator.h"
#include "platform/xml.h"

namespace {

// With XML_PARSE_NONET nothing is fetched over the network, and the other two flags stop libxml2
// from printing messages, which would otherwise be timed along with the parsing.
constexpr int kBareOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

// A path that cannot be examined counts as 0 bytes, so the benchmark still finishes and merely
// reports no throughput.
std::int64_t fileSize(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? static_cast<std::int64_t>(st.st_size) : 0;
}

// Called after the timed loop, when iterations() is final. Both counters are totals over the run:
// 10 iterations over 1,000 records give 10,000 items.
void setCounters(benchmark::State& state, const std::string& path) {
    state.SetBytesProcessed(state.iterations() * fileSize(path));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// ---- reading ---------------------------------------------------------------

void BM_Read_BareTextReader(benchmark::State& state) {
    const std::string path = tz::bench::generateDatabaseFile(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(tz::bench::streamAllNodes(path));
    setCounters(state, path);
}

void BM_Read_StreamReaderVisit(benchmark::State& state) {
    const std::string path = tz::bench::generateDatabaseFile(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // The reader only moves forward, so each iteration opens a new one and the cost of opening
        // is part of the result.
        tz::XmlStreamReader reader(path);
        long nodes = 0;
        while (reader.next()) ++nodes;
        benchmark::DoNotOptimize(nodes);
    }
    setCounters(state, path);
}

// The loop a database reader runs: every field's text of every record.
void BM_Read_StreamReaderTexts(benchmark::State& state) {
    const std::string path = tz::bench::generateDatabaseFile(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        tz::XmlStreamReader reader(path);
        // One string serves all fields of a pass, so its buffer can be reused instead of being
        // allocated for each field.
        std::string text;
        std::size_t total = 0;
        while (reader.next()) {
            // With the root at depth 0, the ingredient list is at 1, a record at 2 and its fields
            // at 3. Group lines sit at depth 2 and are passed over.
            if (reader.nodeType() == tz::XmlNodeType::Element && reader.depth() == 3) {
                reader.readText(text);
                total += text.size();
            }
        }
        benchmark::DoNotOptimize(total);
    }
    setCounters(state, path);
}

void BM_Read_BareReadFile(benchmark::State& state) {
    const std::string path = tz::bench::generateDatabaseFile(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        xmlDocPtr doc = xmlReadFile(path.c_str(), nullptr, kBareOptions);
        benchmark::DoNotOptimize(doc);
        xmlFreeDoc(doc);
    }
    setCounters(state, path);
}

void BM_Read_DocumentLoad(benchmark::State& state) {
    const std::string path = tz::bench::generateDatabaseFile(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // The document lives and dies inside the iteration, so releasing the tree is timed here
        // just as xmlFreeDoc is in the bare variant.
        tz::XmlDocument doc;
        doc.load(path);
        benchmark::DoNotOptimize(doc.root());
    }
    setCounters(state, path);
}

// ---- writing ---------------------------------------------------------------

struct Node {
    std::string name;
    std::string text;
    std::vector<Node> children;
};

// Copies names and texts into owned strings, so the result outlives the parsed document. Text is
// taken from leaves only; what stands between child elements, such as indentation, is dropped.
Node toNode(const tz::XmlElement& e) {
    Node n{e.name(), {}, {}};
    if (e.childCount() == 0) {
        n.text = e.text();
    } else {
        for (const auto& c : e.children()) n.children.push_back(toNode(c));
    }
    return n;
}

// The library calls a benchmark function repeatedly to settle its iteration count; the cache keeps
// parsing to once per size. References into a std::map stay valid when other sizes are added
// later. Access is not synchronised, so this is for single-threaded benchmarks.
const Node& contentOf(int records) {
    static std::map<int, Node> cache;
    auto it = cache.find(records);
    if (it == cache.end()) {
        tz::XmlDocument doc;
        doc.load(tz::bench::generateDatabaseFile(records));
        it = cache.emplace(records, toNode(doc.root())).first;
    }
    return it->second;
}

void writeNode(tz::XmlWriter& w, const Node& n) {
    if (n.children.empty()) {
        w.writeElement(n.name, n.text);
        return;
    }
    w.startElement(n.name);
    for (const Node& c : n.children) writeNode(w, c);
    w.endElement();
}

std::string outputPath(const char* kind) {
    return "/tmp/tz_xml_bench_" + std::string(kind) + "_" + std::to_string(::getpid()) + ".tdd";
}

void BM_Write_BareSaveFileEnc(benchmark::State& state) {
    const std::string path = tz::bench::generateDatabaseFile(static_cast<int>(state.range(0)));
    // Parsed once outside the loop, so only serialising and writing are timed. XML_PARSE_NOBLANKS
    // drops indentation nodes, as toNode does for the writer benchmarks.
    xmlDocPtr doc = xmlReadFile(path.c_str(), nullptr, kBareOptions | XML_PARSE_NOBLANKS);
    const std::string out = outputPath("bare");
    for (auto _ : state) {
        benchmark::DoNotOptimize(xmlSaveFileEnc(out.c_str(), doc, "ISO-8859-1"));
    }
    xmlFreeDoc(doc);
    // Throughput counts the bytes written, not those of the input, so the size must be read before
    // the file is removed.
    state.SetBytesProcessed(state.iterations() * fileSize(out));
    state.SetItemsProcessed(state.iterations() * state.range(0));
    std::remove(out.c_str());
}

void BM_Write_XmlWriterToMemory(benchmark::State& state) {
    const Node& content = contentOf(static_cast<int>(state.range(0)));
    // Each iteration writes the same content, so the size of the last one stands for all.
    std::size_t size = 0;
    for (auto _ : state) {
        tz::XmlWriter w;
        writeNode(w, content);
        const std::string bytes = w.finish();
        size = bytes.size();
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(size));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_Write_XmlWriterSaveAtomic(benchmark::State& state) {
    const Node& content = contentOf(static_cast<int>(state.range(0)));
    const std::string out = outputPath("writer");
    for (auto _ : state) {
        tz::XmlWriter w;
        writeNode(w, content);
        w.saveAtomic(out);
    }
    state.SetBytesProcessed(state.iterations() * fileSize(out));
    state.SetItemsProcessed(state.iterations() * state.range(0));
    std::remove(out.c_str());
}

// A suffix for BENCHMARK: it chains onto the registration and gives every benchmark the same three
// record counts.
#define TZ_SIZES ->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)

BENCHMARK(BM_Read_BareTextReader) TZ_SIZES;
BENCHMARK(BM_Read_StreamReaderVisit) TZ_SIZES;
BENCHMARK(BM_Read_StreamReaderTexts) TZ_SIZES;
BENCHMARK(BM_Read_BareReadFile) TZ_SIZES;
BENCHMARK(BM_Read_DocumentLoad) TZ_SIZES;
BENCHMARK(BM_Write_BareSaveFileEnc) TZ_SIZES;
BENCHMARK(BM_Write_XmlWriterToMemory) TZ_SIZES;
BENCHMARK(BM_Write_XmlWriterSaveAtomic) TZ_SIZES;

}  // namespace
