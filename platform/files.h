#pragma once
#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/errors.h"

namespace tz {

// A file beyond the bound its reader sets; nothing of it was kept.
class FileTooLargeError : public FileReadError {
public:
    using FileReadError::FileReadError;
};

bool fileExists(const std::string& path);
// The part after the last '/' (or '\\').
std::string fileNamePart(const std::string& path);
// Writes to a temporary file in the same folder, flushes, renames over path.
// A symbolic link is written through: its target is replaced, the link stays.
// The replaced file keeps its permission bits (and owner, where allowed); a new
// one gets 0666 less the umask, as any program's new file does. A
// file whose mode bits forbid the effective user to write is refused, root
// included. Throws FileWriteError("Datei <path> kann nicht erstellt werden: "
// and the reason) and leaves any old file untouched and no temporary file behind.
void writeFileAtomic(const std::string& path, std::string_view bytes);
// Why a write failed with the system's error number, as a German sentence.
std::string writeFailureReason(int error);

// The bytes of a regular file, exactly as stored: nothing is decompressed or
// converted. A file beyond maxBytes is refused from its size before reading,
// and a file that grows while read stops at maxBytes + 1. Throws
// FileTooLargeError then, FileReadError("Datei <path> kann nicht gelesen
// werden") when it is missing, no regular file, or unreadable.
std::string readFileBounded(const std::string& path, std::size_t maxBytes);

// The system calls writeFileAtomic makes, in their order, so that a test can
// make each of them fail. They behave like the POSIX calls of the same name.
struct FileWriteCalls {
    int (*mkstemp)(char* pathTemplate);
    int (*fchown)(int fd, uid_t owner, gid_t group);
    int (*fchmod)(int fd, mode_t mode);
    ssize_t (*write)(int fd, const void* bytes, size_t count);
    int (*fsync)(int fd);
    int (*close)(int fd);
    int (*rename)(const char* from, const char* to);
};
// The calls in use: the system's own unless a test replaced them.
FileWriteCalls& fileWriteCalls();
// A relative path from the settings means a place in the program folder (with
// its trailing '/'), never in the working directory; absolute and empty paths stay.
std::string resolvePath(const std::string& programFolder, const std::string& path);
// Folder of the running executable with a trailing '/'.
std::string executableFolder();

// What identifies one state of a file: the same stamp means the file was not
// replaced, resized or written since (modification time to the nanosecond).
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    std::int64_t modifiedSeconds = 0;
    std::int64_t modifiedNanoseconds = 0;
    bool operator==(const FileStamp&) const = default;
};
// The file's stamp (a symbolic link followed); nothing when it cannot be read.
std::optional<FileStamp> fileStamp(const std::string& path);

}  // namespace tz
