// The settings file on any bytes: reading never fails, and writing one key
// changes that key only. Input: the value to write, a backslash and any other
// character, then the file; its last byte picks the key.
#include <fuzzer/FuzzedDataProvider.h>
#include <stdlib.h>
#include <strings.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/ini.h"
#include "tests/support/fuzz_support.h"

namespace {

// Nothing reads this constant; it is here so that its initializer runs once, before the first
// input.
[[maybe_unused]] const bool kNoSync = tz::test::skipFsync();

// The static is set on the first call, so one process keeps a single folder and each input
// overwrites the same options.ini.
const std::string& folder() {
    static const std::string dir = tz::test::makeTempFolder("/tmp/tz_fuzz_ini_XXXXXX");
    return dir;
}

// The keys the program reads and writes.
const std::pair<const char*, const char*> kKeys[] = {
    {"version", "ver"},         {"datenbank", "datei"},      {"datenbank", "reload"},
    {"history", "datei1"},      {"history", "datei10"},      {"options", "tips"},
    {"options", "h2o"},         {"options", "protein"},      {"options", "fett"},
    {"options", "khd"},         {"options", "eicalc"},       {"options", "eiprotein"},
    {"options", "rollservice"}, {"options", "boiliefaktor"}, {"Options", "TIPS"},
};

std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The abort is what makes libFuzzer report the current input as a crash, so nothing after a
// finding runs.
[[noreturn]] void finding(const char* what, const char* section, const char* key) {
    std::fprintf(stderr, "settings reader: %s at [%s] %s\n", what, section, key);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider provider(data, size);
    // FuzzedDataProvider takes integers from the end of the data and wraps them into the range.
    // With 15 keys a last byte of 17 gives 17 % 15 = 2, the reload key; empty input gives 0.
    const std::size_t which = provider.ConsumeIntegralInRange<std::size_t>(0, std::size(kKeys) - 1);
    const std::string value = provider.ConsumeRandomLengthString(200);
    const std::string file = provider.ConsumeRemainingBytesAsString();
    const std::string path = folder() + "options.ini";
    {
        // The inner block closes the stream, and so flushes it, before IniFile opens the path;
        // trunc drops what the previous input left.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(file.data(), static_cast<std::streamsize>(file.size()));
    }

    tz::IniFile ini(path);
    std::vector<std::string> before;
    // The default, a single \x01 byte, tells a missing key from one stored empty. The entries
    // stand in the order of kKeys, which the last loop relies on.
    for (const auto& [section, key] : kKeys) before.push_back(ini.readString(section, key, "\x01"));

    const auto& [section, key] = kKeys[which];
    try {
        ini.writeString(section, key, value);
        if (!tz::iniValueKeptAsWritten(value))
            finding("a value the file cannot hold was written", section, key);
    } catch (const tz::IniValueError&) {
        // A refusal is right just for values that iniValueKeptAsWritten rejects, and it must leave
        // the file alone, so the bytes are compared whole.
        if (tz::iniValueKeptAsWritten(value)) finding("a plain value was refused", section, key);
        if (fileBytes(path) != file) finding("a refused value changed the file", section, key);
        return 0;
    } catch (const tz::FileWriteError&) {
        finding("the file could not be written", section, key);
    }

    // Opened after the write, so it has to find the value in the file, whereas ini could answer
    // from what it already holds.
    tz::IniFile fresh(path);
    if (ini.readString(section, key, "\x01") != value)
        finding("the written value is not read back", section, key);
    if (fresh.readString(section, key, "\x01") != value)
        finding("the value is not in the file", section, key);
    for (std::size_t i = 0; i < std::size(kKeys); ++i) {
        const auto& [s, k] = kKeys[i];
        // With key 5, options/tips, written, key 14, Options/TIPS, may change too; the other 13
        // must read as before, missing ones included.
        if (tz::IniFile(path).readString(s, k, "\x01") == before[i]) continue;
        // The same key under another spelling is the written one.
        const bool same = strcasecmp(s, section) == 0 && strcasecmp(k, key) == 0;
        if (!same) finding("another key changed", s, k);
    }
    return 0;
}
