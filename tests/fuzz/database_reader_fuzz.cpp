// The database reader on any bytes: it either reports the load error or gives
// contents that the writer saves and the reader reads back unchanged.
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

#include "database/database_file.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "tests/support/fuzz_support.h"

namespace {

[[maybe_unused]] const bool kNoSync = tz::test::skipFsync();

// One folder per fuzzing process for the input and its saved copy.
const std::string& folder() {
    static const std::string dir = tz::test::makeTempFolder("/tmp/tz_fuzz_db_XXXXXX");
    return dir;
}

[[noreturn]] void finding(const char* what) {
    std::fprintf(stderr, "database reader: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input = folder() + "in.tdd";
    {
        std::ofstream out(input, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    tz::DatabaseContents read;
    try {
        read = tz::LoadDatabaseFile(input);
    } catch (const tz::DatabaseLoadError&) {
        return 0;
    }

    // The editor's round trip: what was read is saved and read again.
    tz::IngredientDatabase db;
    db.groups = read.groups;
    db.records = read.records;
    db.idmax = tz::tryParseInt(read.idmax).value_or(0);
    const std::string saved = folder() + "saved.tdd";
    try {
        tz::SaveDatabaseFile(db, saved, read.datum);
    } catch (const tz::FileWriteError&) {
        finding("what the reader gave cannot be saved");
    }
    tz::DatabaseContents back;
    try {
        back = tz::LoadDatabaseFile(saved);
    } catch (const tz::DatabaseLoadError&) {
        finding("a saved file does not load");
    }
    if (back.datum != read.datum) finding("datum changed");
    if (back.idmax != std::to_string(db.idmax)) finding("idmax changed");
    if (back.groups != read.groups) finding("groups changed");
    if (back.records != read.records) finding("records changed");
    return 0;
}
