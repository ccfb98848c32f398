#pragma once
// All view tests link into one executable, view_tests, instead of one each: the
// build includes this header first into every view test (-include), so
// QTEST_MAIN registers the test class under its file's name instead
// of defining main. "view_tests main_view_qtest [QtTest options]" runs one class
// in its own process, as ctest does; without a name every class runs.
// Test classes and helpers of different files share the executable, and batched
// a translation unit: keep helpers in an anonymous namespace, and names unique
// (the build checks class names, the compiler the rest).
#include <QApplication>
#include <QtTest>
#include <QtWidgets>

namespace tz::test {

struct QtTestEntry {
    void (*initMain)();                 // before the application exists
    int (*run)(int argc, char** argv);  // runs the class with QTest::qExec
};

// Registers the class of sourceFile (its base name names it); returns true.
bool registerQtTest(const char* sourceFile, QtTestEntry entry);

}  // namespace tz::test

// Several test files may share one translation unit (a unity build): each
// registration needs a name of its own.
#define TZ_QTEST_JOIN2(a, b) a##b
#define TZ_QTEST_JOIN(a, b) TZ_QTEST_JOIN2(a, b)

#undef QTEST_MAIN
#define QTEST_MAIN(TestObject)                                                              \
    namespace {                                                                             \
    const bool TZ_QTEST_JOIN(tzQtTestRegistered, __COUNTER__) = ::tz::test::registerQtTest( \
        __FILE__, ::tz::test::QtTestEntry{&QTest::Internal::callInitMain<TestObject>,       \
                                          [](int argc, char** argv) {                       \
                                              TestObject tc;                                \
                                              QTest::setMainSourcePath(__FILE__);           \
                                              return QTest::qExec(&tc, argc, argv);         \
                                          }});                                              \
    }
