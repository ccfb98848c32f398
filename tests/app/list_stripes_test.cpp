// Every list of the program bands its rows alike, by position.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/main.h"
#include "database/edit.h"
#include "platform/settings.h"
#include "tests/support/fake_ui.h"
#include "tests/support/temp_dir.h"
#include "windows/sheet.h"

namespace tz {
namespace {

// Compares the row colours that the picker, the database editor and the sheet hand out for rows 0
// to 3 with one white and grey pattern. The three colour functions differ in owner and parameter
// type, so small lambdas bring them to one call taking an int.
TEST(ListStripes, RowsAreWhiteThenGreyInEveryList) {
    test::TempDir dir;
    test::FakeUi ui;
    Settings settings(dir.path());
    // The editor's colour function is called on an object, unlike the other two, so a window with
    // a fixed date is built for it.
    const Tfrm_db editor(ui, settings, Locale::german(), [] { return Date{2026, 12, 15}; });
    const std::vector<std::pair<const char*, std::function<Rgb(int)>>> lists = {
        {"picker",
         [](int row) { return Tfrm_main::ListView1CustomDrawItem(static_cast<std::size_t>(row)); }},
        {"editor", [&](int row) { return editor.ListView1CustomDrawItem(row); }},
        {"sheet", [](int row) { return Sheet::ListView1CustomDrawItem(row); }},
    };
    const Rgb white = rgb(255, 255, 255);
    const Rgb grey = rgb(203, 203, 203);
    const Rgb expected[] = {white, grey, white, grey};
    for (const auto& [name, colour] : lists)
        for (int row = 0; row < 4; ++row)
            EXPECT_EQ(colour(row), expected[row]) << name << ", row " << row;
}

}  // namespace
}  // namespace tz
