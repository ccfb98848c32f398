// The file dialog's texts: the filter as the toolkit wants it, and the default
// extension added to a typed name.
#include "platform/file_dialog_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tz {
namespace {

// Checks two text conversions by table: bar-separated filters become Qt's list joined by double
// semicolons, and a path without an extension gets the default one. Both tables use FilterCase,
// whose name labels a failing case.
struct FilterCase {
    const char* name;
    std::string given;
    std::string expected;
};

TEST(FileDialogText, FiltersBecomeQtFilters) {
    const std::vector<FilterCase> cases{
        {"mix", "Tandorix-Mix (*.tdx)|*.tdx", "Tandorix-Mix (*.tdx)"},
        {"two", "Tandorix-Datei (*.tdd)|*.tdd|Alle (*.*)|*.*",
         "Tandorix-Datei (*.tdd);;Alle (*.*)"},
        {"pattern only after the bar", "Alle|*.*", "Alle (*.*)"},
        {"no pattern after the description", "Alle (*.*)", "Alle (*.*)"},
        {"nothing", "", ""},
    };
    // The pattern is put in parentheses only if the description lacks it, so Alle|*.* becomes Alle
    // (*.*) without doubling the others.
    for (const FilterCase& c : cases) EXPECT_EQ(qtFileFilter(c.given), c.expected) << c.name;
}

TEST(FileDialogText, DefaultExtensionOnlyWhenTheNameHasNone) {
    const std::vector<FilterCase> cases{
        {"bare name", "/daten/mix", "/daten/mix.tdx"},
        {"has extension", "/daten/mix.tdx", "/daten/mix.tdx"},
        {"other extension", "/daten/mix.xml", "/daten/mix.xml"},
        {"dot only in folder", "/da.ten/mix", "/da.ten/mix.tdx"},
        {"dot only in a backslash folder", "C:\\da.ten\\mix", "C:\\da.ten\\mix.tdx"},
        {"nothing typed", "", ""},
    };
    // Only a dot after the last slash or backslash counts as an extension. An empty name stays
    // empty instead of becoming a bare .tdx.
    for (const FilterCase& c : cases)
        EXPECT_EQ(withDefaultExtension(c.given, "tdx"), c.expected) << c.name;
    EXPECT_EQ(withDefaultExtension("/daten/mix", ""), "/daten/mix");
}

}  // namespace
}  // namespace tz
