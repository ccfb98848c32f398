/*
 * Wraps flock on a file of its own or on a settings file; a FileLock owns the open descriptor, and
 * the lock lasts as long as that does. The acquiring functions differ in whether they wait, how
 * they report failure, and whether they check that the path still names the locked file.
 */
#include "platform/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/errors.h"
#include "platform/text.h"

namespace tz {

namespace {

// O_CLOEXEC keeps the descriptor out of programs started later, which would otherwise hold the
// lock on.
int openLockFile(const std::string& path, bool create) {
    // Reading is enough for flock; a settings file may forbid writing.
    const int flags = O_RDONLY | O_CLOEXEC | (create ? O_CREAT : 0);
    int fd = -1;
    do {
        fd = ::open(path.c_str(), flags, 0666);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

}  // namespace

FileLock FileLock::acquire(const std::string& path) {
    const int fd = openLockFile(path, true);
    if (fd < 0) throw FileWriteError(txFill(tx("Datei %1 kann nicht erstellt werden"), {path}));
    int rc = -1;
    do {
        rc = ::flock(fd, LOCK_EX);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        ::close(fd);
        throw FileWriteError(txFill(tx("Datei %1 kann nicht erstellt werden"), {path}));
    }
    return FileLock(path, fd);
}

std::optional<FileLock> FileLock::tryAcquire(const std::string& path, bool create) {
    const int fd = openLockFile(path, create);
    if (fd < 0) return std::nullopt;
    // LOCK_NB returns at once when another holder has the lock; that and any other failure give
    // nullopt.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return std::nullopt;
    }
    return FileLock(path, fd);
}

std::optional<FileLock> FileLock::acquireCurrent(const std::string& path) {
    // Each round that fails was overtaken by a replacement; another holder always
    // got on meanwhile, so the rounds end.
    for (;;) {
        const int fd = openLockFile(path, true);
        if (fd < 0) return std::nullopt;
        int rc = -1;
        do {
            rc = ::flock(fd, LOCK_EX);
        } while (rc != 0 && errno == EINTR);
        struct stat held {};
        struct stat now {};
        // flock locks the opened file, not its name. If the path was replaced or removed during
        // the wait, device and inode differ or stat fails, and the next round opens the path
        // afresh.
        if (rc == 0 && ::fstat(fd, &held) == 0 && ::stat(path.c_str(), &now) == 0 &&
            held.st_dev == now.st_dev && held.st_ino == now.st_ino) {
            return FileLock(path, fd);
        }
        ::close(fd);
        if (rc != 0) return std::nullopt;
    }
}

// The -1 left in other keeps its destructor from closing the descriptor that now belongs here.
FileLock::FileLock(FileLock&& other) noexcept
    : path_(std::move(other.path_)), fd_(std::exchange(other.fd_, -1)) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
    if (this != &other) {
        release();
        path_ = std::move(other.path_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

FileLock::~FileLock() { release(); }

// Unlinks while the lock is still held; a waiter in acquireCurrent then notices the change and
// tries again.
void FileLock::removeAndRelease() {
    if (fd_ < 0) return;
    ::unlink(path_.c_str());
    release();
}

void FileLock::release() {
    if (fd_ < 0) return;
    ::close(fd_);  // closing the last descriptor ends the lock
    // Makes a repeated release do nothing, such as the destructor's after removeAndRelease.
    fd_ = -1;
}

}  // namespace tz
