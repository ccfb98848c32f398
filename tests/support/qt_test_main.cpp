/*
 * Collects the test classes in a map during static initialisation; main then runs the one named by
 * the first argument, or all in name order, under a single QApplication.
 */
#include "tests/support/qt_test_main.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace tz::test {

namespace {

std::map<std::string, QtTestEntry>& registry() {
    // Built on the first call, since registrations in other translation units may run before this
    // one's own statics are initialised.
    static std::map<std::string, QtTestEntry> entries;
    return entries;
}

}  // namespace

bool registerQtTest(const char* sourceFile, QtTestEntry entry) {
    std::string name = sourceFile;
    // Without a slash, npos + 1 wraps to 0 and the name stays whole.
    name = name.substr(name.find_last_of('/') + 1);
    name = name.substr(0, name.find('.'));
    if (!registry().emplace(name, entry).second) {
        std::fprintf(stderr, "view test %s registered twice\n", name.c_str());
        std::abort();
    }
    return true;
}

}  // namespace tz::test

// view_tests [<file name of a view test>] [QtTest options]
int main(int argc, char** argv) {
    auto& entries = tz::test::registry();
    std::vector<tz::test::QtTestEntry> chosen;
    std::vector<char*> args(argv, argv + argc);
    if (argc > 1 && argv[1][0] != '-') {
        const auto found = entries.find(argv[1]);
        if (found == entries.end()) {
            std::fprintf(stderr, "no view test %s; there are:\n", argv[1]);
            for (const auto& [name, entry] : entries) std::fprintf(stderr, "  %s\n", name.c_str());
            return 2;
        }
        chosen.push_back(found->second);
        // QTest would take the leftover name for a test function.
        args.erase(args.begin() + 1);
    } else {
        for (const auto& [name, entry] : entries) chosen.push_back(entry);
    }
    for (const auto& entry : chosen) entry.initMain();
    // Counted before the closing null is added. QApplication holds count by reference and removes
    // the options it handles, so the classes get what is left.
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    QApplication app(count, args.data());
    app.setAttribute(Qt::AA_Use96Dpi, true);
    int failed = 0;
    for (const auto& entry : chosen) failed += entry.run(count, args.data());
    return failed;
}
