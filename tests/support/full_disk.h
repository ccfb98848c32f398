#pragma once
// Every write of the atomic write fails as on a full disk, while it lives.
#include <cerrno>

#include "platform/files.h"

namespace tz::test {

class FullDisk {
public:
    FullDisk() : saved_(fileWriteCalls()) {
        fileWriteCalls().write = [](int, const void*, size_t) -> ssize_t {
            errno = ENOSPC;
            return -1;
        };
    }
    ~FullDisk() { fileWriteCalls() = saved_; }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    FileWriteCalls saved_;
};

}  // namespace tz::test
