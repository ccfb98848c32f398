#pragma once
// A database editor in a temporary program folder, with a scripted desktop and
// a pinned day, and small database files to feed it.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "database/edit.h"
#include "database/list_order.h"
#include "platform/ini.h"
#include "tests/support/db_builder.h"
#include "tests/support/fake_ui.h"
#include "tests/support/temp_dir.h"

namespace tz::test {

// The editor's usual file: three records in two groups, in UTF-8.
struct EditorDb : Db {
    EditorDb()
        : Db{.encoding = "UTF-8",
             .datum = "01.02.2026",
             .idmax = "3",
             .groups = {"Binder", "Eier"},
             .groupsWhenEmpty = true,
             .records = {
                 {"1", "Binder", "Gluten", "Mühle", "3,50", "10", "75", "1,5", "10", "0,6", "0"},
                 {"2", "Eier", "Vollei", "Hof", "10,50", "20", "12", "10", "1", "0,5", "0"},
                 {"3", "Binder", "Eiklar", "Hof", "2,30", "5", "80", "0", "5", "0,5", "100"},
             }} {}
};

class EditorTest : public ::testing::Test {
protected:
    EditorTest()
        : settings(dir.path()), db(ui, settings, Locale::german(), [] {
              return Date{2026, 12, 15};
          }) {
        db.listOrder = &order;
        db.collationLocale = "de_DE";
    }

    std::string write(const std::string& name, const std::string& bytes) {
        std::filesystem::create_directories(std::filesystem::path(dir.file(name)).parent_path());
        dir.write(name, bytes);
        return dir.file(name);
    }
    std::string write(const std::string& name, const EditorDb& content) {
        return write(name, content.xml());
    }

    // The editor created with the settings naming file, then shown.
    void showWith(const std::string& file) {
        settings.store(SettingKey::Database, file);
        db.FormCreate();
        db.FormShow();
    }

    std::vector<std::string> column(int field) const {
        std::vector<std::string> out;
        for (int i = 0; i < db.list().rowCount(); ++i) out.push_back(db.list().row(i)[field]);
        return out;
    }
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const auto& m : ui.messages) out.push_back(m.text);
        return out;
    }

    TempDir dir;
    FakeUi ui;
    Settings settings;
    ListSortState order;
    Tfrm_db db;
};

inline constexpr const char* kLoadErrorText =
    "Ladefehler: Keine gültige Tandorix-Datei oder Datei beschädigt!";

}  // namespace tz::test
