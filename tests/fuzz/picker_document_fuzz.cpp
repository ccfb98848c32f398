// The picker's reading of a database file: any bytes give a document or the
// load error, never a crash.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "database/database_file.h"
#include "picker/picker.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = "/tmp/tz_fuzz_picker_" + std::to_string(::getpid()) + ".tdd";
    if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    } else {
        return 0;
    }
    try {
        tz::Picker picker;
        picker.fill(tz::LoadPickerDocument(path, [](int) {}));
        picker.filter(tz::LoadPickerDocument(path), "Binder");
        for (std::size_t p = 0; p < picker.rowCount(); ++p)
            (void)picker.cell(p, tz::IngredientRecord::H2o);
    } catch (const tz::DatabaseLoadError&) {
    }
    return 0;
}
