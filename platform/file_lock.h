#pragma once
// An advisory lock (flock), ended with the object or with the process, however
// that ends. Files the program writes are replaced by rename, so a lock either
// sits on a lock file of its own or follows the file to its newest copy.
#include <optional>
#include <string>

namespace tz {

class FileLock {
public:
    // Waits for the lock; the lock file is created when missing. Throws
    // FileWriteError("Datei <path> kann nicht erstellt werden") when it cannot be.
    static FileLock acquire(const std::string& path);
    // The lock when no other holder has it now; nothing when another has it or
    // the lock file cannot be opened (created when create is set).
    static std::optional<FileLock> tryAcquire(const std::string& path, bool create = true);
    // Waits for the lock on the file at path itself, as it is once the lock is
    // held: a holder that replaced it meanwhile passes the lock on to the new
    // file. An empty file is created when none is there. Nothing when the file
    // cannot be opened or created; the caller then goes on without.
    static std::optional<FileLock> acquireCurrent(const std::string& path);

    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&& other) noexcept;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    ~FileLock();

    const std::string& path() const { return path_; }
    // Removes the lock file while still holding it, then lets the lock go.
    void removeAndRelease();

private:
    FileLock(std::string path, int fd) : path_(std::move(path)), fd_(fd) {}
    void release();

    std::string path_;
    int fd_ = -1;
};

}  // namespace tz
