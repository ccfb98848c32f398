/*
 * Writes synthetic ingredient databases of a chosen size for the benchmarks to read.
 * generateDatabaseFile() first looks for a file of that size in /tmp and returns it if it has
 * content. Otherwise buildContent() puts the whole XML text together in memory, picking names and
 * numbers with a small seeded generator, and the text is written under a temporary name and
 * renamed. The helpers append to a string they are given, so values are built up piece by piece.
 */
#include "bench/db_generator.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string_view>

namespace tz::bench {
namespace {

// Texts are written in ISO-8859-1, so umlauts appear as single bytes here.
constexpr std::array<std::string_view, 14> kGroups = {"Binder",
                                                      "Birdfoods",
                                                      "Fischmehle",
                                                      "pflanzliche Mehle",
                                                      "Extrakte",
                                                      "F\xFCllstoffe",
                                                      "Milcheiwei\xDF"
                                                      "produkte",
                                                      "Tiermehle",
                                                      "Aromen",
                                                      "Sweetner",
                                                      "Gew\xFCrze",
                                                      "Eier",
                                                      "Konservierer",
                                                      "Attraktoren"};

// A hex escape takes in all hex digits that follow it, so a literal is split where the next letter
// is one of a to f, as before "benmelasse". Joined up, the escape would no longer fit into one
// char.
constexpr std::array<std::string_view, 24> kNames = {"Heringsmehl",
                                                     "Sardinenmehl",
                                                     "Lachsmehl",
                                                     "Krillmehl",
                                                     "Tintenfischmehl",
                                                     "Garnelenmehl",
                                                     "Vogelfutter gelb",
                                                     "Kasein s\xFC\xDF",
                                                     "Laktalbumin",
                                                     "Molkenpulver",
                                                     "Sojamehl vollfett",
                                                     "Hanfmehl ged\xE4mpft",
                                                     "Tigernussmehl",
                                                     "Maismehl",
                                                     "Weizengrie\xDF",
                                                     "Reismehl",
                                                     "Erdnussmehl",
                                                     "Eiklarpulver",
                                                     "Vollei gefriergetrocknet",
                                                     "Dextrose",
                                                     "Zuckerr\xFC"
                                                     "benmelasse",
                                                     "Leberpulver",
                                                     "Bierhefe",
                                                     "Paprikamehl s\xFC\xDF"};

// The non-empty entries bring their own leading space, because they are appended directly to the
// name.
constexpr std::array<std::string_view, 8> kSuffixes = {"",
                                                       " fein",
                                                       " grob",
                                                       " Premium",
                                                       " entfettet",
                                                       " \xD6ko",
                                                       " gro\xDF"
                                                       "e K\xF6rnung",
                                                       " (M\xFChle)"};

// The ampersand is already written as an entity, since element() does not escape its values.
constexpr std::array<std::string_view, 10> kSuppliers = {"M\xFCller Futtermittel GmbH",
                                                         "B\xE4renk\xF6"
                                                         "der KG",
                                                         "Fischer &amp; S\xF6hne",
                                                         "Gro\xDFhandel Nord",
                                                         "K\xF6"
                                                         "derwerk S\xFC"
                                                         "d",
                                                         "Agrar Wei\xDF"
                                                         "enfels",
                                                         "Mehlm\xFChle Schr\xF6"
                                                         "der",
                                                         "Angelbedarf Kr\xE4mer",
                                                         "Hofladen J\xE4ger",
                                                         "Nordsee Proteine"};

// Deterministic so every run measures the same file.
std::uint32_t next(std::uint32_t& state) {
    // A linear congruential step; unsigned arithmetic wraps at 32 bits by definition, so the
    // sequence is the same on each platform.
    state = state * 1664525u + 1013904223u;
    // The low bits of such a sequence repeat quickly: the lowest merely alternates, and the lowest
    // three repeat after at most 8 steps. Dropping 8 bits keeps them out of the small remainders
    // taken below.
    return state >> 8;
}

void appendInt(std::string& out, long long v) {
    // The longest long long takes 20 characters with its sign, so the conversion cannot run out of
    // room.
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    // to_chars writes no terminating zero; r.ptr marks the end of the digits.
    out.append(buf, r.ptr);
}

// A decimal-comma number with `decimals` places from a value in hundredths.
void appendDecimal(std::string& out, std::uint32_t hundredths, int decimals) {
    appendInt(out, hundredths / 100);
    if (decimals == 0) return;
    out += ',';
    std::uint32_t frac = hundredths % 100;
    // One place cuts off instead of rounding: 2579 becomes "25,7", and with two places "25,79".
    // Both digits are written separately, so 1205 keeps its zero as "12,05".
    if (decimals == 1) {
        out += static_cast<char>('0' + frac / 10);
    } else {
        out += static_cast<char>('0' + frac / 10);
        out += static_cast<char>('0' + frac % 10);
    }
}

// Name and value go out byte for byte, so both must already be valid XML text in ISO-8859-1.
void element(std::string& out, std::string_view name, std::string_view value) {
    out += '<';
    out += name;
    out += '>';
    out += value;
    out += "</";
    out += name;
    out += '>';
}

std::string buildContent(int records) {
    std::string out;
    // An estimate of 300 bytes per record saves repeated regrowth; longer records only make the
    // string grow again.
    out.reserve(static_cast<std::size_t>(records) * 300 + 1024);
    out +=
        "<?xml version=\"1.0\" "
        "encoding=\"ISO-8859-1\"?>\n<tandorix><datum>15.12.2026</datum><idmax>";
    appendInt(out, records);
    out += "</idmax><gruppen>";
    for (auto g : kGroups) element(out, "inhalt", g);
    out += "</gruppen><zutaten>";
    // The fixed seed and the same number of draws per record make a shorter list the beginning of
    // a longer one. Adding, removing or reordering a draw below changes the values that follow,
    // and results are then not comparable with earlier ones.
    std::uint32_t state = 12345;
    std::string value;
    for (int i = 1; i <= records; ++i) {
        out += "<index>";
        // One buffer serves all fields and keeps its memory; it must be cleared before each number
        // because the append helpers only add.
        value.clear();
        appendInt(value, i);
        element(out, "id", value);
        element(out, "gruppe", kGroups[next(state) % kGroups.size()]);
        value.assign(kNames[next(state) % kNames.size()]);
        value += kSuffixes[next(state) % kSuffixes.size()];
        value += " Nr. ";
        appendInt(value, next(state) % 1000);
        element(out, "beschreibung", value);
        element(out, "lieferant", kSuppliers[next(state) % kSuppliers.size()]);
        value.clear();
        // 80 to 2579 hundredths, so prices run from 0,80 to 25,79.
        appendDecimal(value, 80 + next(state) % 2500, 2);
        element(out, "preis", value);
        value.clear();
        appendInt(value, 1 + next(state) % 100);
        element(out, "einsetzbar", value);
        value.clear();
        // Up to 8999 hundredths, so at most 89,9. The three nutrients are drawn independently and
        // may add up to more than 100.
        appendDecimal(value, next(state) % 9000, 1);
        element(out, "protein", value);
        value.clear();
        appendDecimal(value, next(state) % 3000, 1);
        element(out, "fett", value);
        value.clear();
        appendDecimal(value, next(state) % 8000, 1);
        element(out, "kohlenhydr", value);
        value.clear();
        // 20 to 109 hundredths give 0,20 to 1,09.
        appendDecimal(value, 20 + next(state) % 90, 2);
        element(out, "sch\xFCttgewicht", value);
        value.clear();
        // The remainder by 101 lets both 0 and 100 occur.
        appendInt(value, next(state) % 101);
        element(out, "h2o", value);
        out += "</index>";
    }
    out += "</zutaten></tandorix>";
    return out;
}

}  // namespace

std::string generateDatabaseFile(int records) {
    std::string path = "/tmp/tz_bench_" + std::to_string(records) + ".tdd";
    struct stat st {};
    // Only existence and size are checked, not the content. After a change to the generator, the
    // old files in /tmp must be deleted for it to take effect.
    if (stat(path.c_str(), &st) == 0 && st.st_size > 0) return path;

    const std::string content = buildContent(records);
    // Write beside and rename, so a parallel run never sees half a file.
    const std::string tmp = path + ".part" + std::to_string(::getpid());
    std::FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) throw std::runtime_error("cannot create " + tmp);
    const bool ok = std::fwrite(content.data(), 1, content.size(), f) == content.size();
    // fclose comes first in the condition so the file is closed even after a short write. It also
    // flushes the buffer, so a full disk may show up only here.
    if (std::fclose(f) != 0 || !ok) {
        std::remove(tmp.c_str());
        throw std::runtime_error("cannot write " + tmp);
    }
    // Both names lie in the same directory, so the rename replaces the target in one step. If two
    // runs race, the later one puts identical bytes in place.
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        std::remove(tmp.c_str());
        throw std::runtime_error("cannot rename " + tmp);
    }
    return path;
}

}  // namespace tz::bench
