// "Import" and "Import CSV…" of the database editor on arbitrary file bytes:
// the readers, the group merge and the appended records must cope with anything.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "database/edit.h"
#include "platform/ini.h"
#include "tests/support/null_ui.h"

namespace {

class ImportUi : public tz::test::NullUi {
public:
    std::string file;
    std::optional<std::string> openFileDialog(const tz::FileDialogRequest&) override {
        return file;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string folder =
        "/tmp/tz_fuzz_editor_import_" + std::to_string(::getpid()) + "/";
    static const bool made = [] {
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        return !error;
    }();
    if (!made) return 0;
    ImportUi ui;
    ui.file = folder + "import.tdd";
    std::ofstream(ui.file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    tz::Settings settings(folder);
    tz::ListSortState order;
    tz::Tfrm_db db(ui, settings, tz::Locale::german(), [] { return tz::Date{2026, 1, 1}; });
    db.listOrder = &order;
    db.collationLocale = "de_DE";
    db.Button6Click();
    db.Button6Click();  // the second merge meets the first one's groups
    ui.file = folder + "import.csv";
    std::ofstream(ui.file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    db.ImportCSV1Click();
    for (int column = 0; column < tz::IngredientRecord::kFieldCount; ++column)
        db.ListView1ColumnClick(column);
    return 0;
}
