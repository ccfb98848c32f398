#pragma once
// Pieces the fuzz targets share. Header only and free of GoogleTest.
#include <stdlib.h>

#include <cstdlib>
#include <string>

#include "platform/files.h"

namespace tz::test {

// Makes a fresh folder from pattern (ending in XXXXXX); its path ends in '/'.
inline std::string makeTempFolder(std::string pattern) {
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    return pattern + "/";
}

// Nothing a fuzz target writes needs to survive a power cut; syncing would make
// fuzzing crawl. Returns true so it can initialise a namespace-scope constant.
inline bool skipFsync() {
    fileWriteCalls().fsync = [](int) { return 0; };
    return true;
}

}  // namespace tz::test
