#pragma once
// Finding a window's controls by their names in view tests.
#include <QObject>
#include <QtGlobal>

namespace tz::test {

// The descendant of root of type T named name; the test stops when there is none.
template <typename T>
T* child(const QObject& root, const char* name) {
    T* found = root.findChild<T*>(name);
    if (!found) qFatal("no widget %s", name);
    return found;
}

}  // namespace tz::test
