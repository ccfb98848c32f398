/*
 * Reads whole files up to a bound and replaces them through a temporary file and a rename, so that
 * a reader opening the path finds the old content or the new, not a mixture. A write resolves
 * links and checks the target first, then creates, sets owner and mode, writes, syncs, closes and
 * renames in that order. The first step to fail supplies the errno that becomes the sentence in
 * the exception. These steps run through one table of function pointers shared by the process,
 * while the checks call the system directly. Small path helpers and a stamp for noticing changed
 * files complete it.
 */
#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "platform/errors.h"
#include "platform/text.h"

namespace tz {

// stat follows symbolic links, so a link to a regular file counts; a folder, a device or a
// dangling link gives false.
bool fileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Without a separator the whole path is the name; a path ending in one gives an empty string.
std::string fileNamePart(const std::string& path) {
    const auto pos = path.find_last_of("/\\");
    return pos == std::string::npos ? path : path.substr(pos + 1);
}

namespace {

// Gives something open() accepts in each case: "a.ini" gives ".", "/a.ini" gives "/" and
// "/etc/a.ini" gives "/etc".
std::string folderOf(const std::string& path) {
    const auto pos = path.find_last_of('/');
    if (pos == std::string::npos) return ".";
    if (pos == 0) return "/";
    return path.substr(0, pos);
}

// The initialisers are matched to the struct's fields by position, and fsync and close have the
// same type, so swapping those two would still compile.
FileWriteCalls systemCalls() {
    return FileWriteCalls{
        [](char* pathTemplate) { return ::mkstemp(pathTemplate); },
        [](int fd, uid_t owner, gid_t group) { return ::fchown(fd, owner, group); },
        [](int fd, mode_t mode) { return ::fchmod(fd, mode); },
        [](int fd, const void* bytes, size_t count) { return ::write(fd, bytes, count); },
        [](int fd) { return ::fsync(fd); },
        [](int fd) { return ::close(fd); },
        [](const char* from, const char* to) { return std::rename(from, to); },
    };
}

// write() may take fewer bytes than offered, so this repeats from where it stopped. On false,
// errno holds the reason for the caller; empty input succeeds without a call.
bool writeAll(const FileWriteCalls& calls, int fd, std::string_view bytes) {
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = calls.write(fd, p, left);
        if (n < 0) {
            // A signal came before anything was written, so the same bytes are offered again.
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) {  // the device takes nothing more
            // A return of 0 sets no errno, and the caller reads errno right after this.
            errno = ENOSPC;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// Where a write to path lands: through every symbolic link to the file the last
// one names, which need not exist yet. False for a loop or an unreadable link.
bool followLinks(const std::string& path, std::string& target) {
    target = path;
    // The bound ends a cycle such as a -> b -> a.
    for (int hop = 0; hop < 40; ++hop) {
        struct stat st {};
        // A failing lstat also counts as arrived: the file may be new, and any real obstacle shows
        // up when the temporary file is created.
        if (::lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
        std::vector<char> buf(PATH_MAX + 1);
        const ssize_t n = ::readlink(target.c_str(), buf.data(), buf.size());
        // readlink cuts a long target without an error, so a completely filled buffer is taken as
        // truncated.
        if (n <= 0 || static_cast<std::size_t>(n) >= buf.size()) return false;
        std::string next(buf.data(), static_cast<std::size_t>(n));
        // A relative link counts from the link's own folder: /etc/a.ini pointing to ../b.ini
        // becomes /etc/../b.ini.
        if (next.front() != '/') {
            const auto pos = target.find_last_of('/');
            if (pos != std::string::npos) next = target.substr(0, pos + 1) + next;
        }
        target = std::move(next);
    }
    return false;
}

// The effective group is tested first because getgroups need not list it. The first getgroups call
// only asks for the count; if the second fails, the answer is no.
bool inGroup(gid_t gid) {
    if (gid == ::getegid()) return true;
    const int count = ::getgroups(0, nullptr);
    if (count <= 0) return false;
    std::vector<gid_t> groups(static_cast<std::size_t>(count));
    const int got = ::getgroups(count, groups.data());
    return got > 0 && std::find(groups.begin(), groups.begin() + got, gid) != groups.begin() + got;
}

// The mode bits of the class the effective user falls in decide; root gets no
// pass here, as it gets through every access() check.
bool writableByMode(const struct stat& st) {
    // The first matching class settles it, as in the kernel: an owner facing mode 0466 is refused
    // although the group may write.
    if (st.st_uid == ::geteuid()) return (st.st_mode & S_IWUSR) != 0;
    if (inGroup(st.st_gid)) return (st.st_mode & S_IWGRP) != 0;
    return (st.st_mode & S_IWOTH) != 0;
}

// The temporary file sits beside the target, with a name short enough for any folder.
std::string tempTemplate(const std::string& target) {
    // "/etc/a.ini" gives "/etc/.a.ini.XXXXXX". Staying in the folder keeps the rename within one
    // file system, and the cut limits the name to 1 + 200 + 7 = 208 bytes.
    const auto pos = target.find_last_of('/');
    const std::string folder = pos == std::string::npos ? "" : target.substr(0, pos + 1);
    const std::string name = pos == std::string::npos ? target : target.substr(pos + 1);
    return folder + "." + name.substr(0, 200) + ".XXXXXX";
}

// What open(O_CREAT, 0666) would give; mkstemp's 0600 ignores the umask.
mode_t newFileMode() {
    // The kernel reports the umask without changing it; setting it to read it
    // back would leave it wrong for a moment for every other thread.
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (status != nullptr) {
        char line[256];
        unsigned mask = 0;
        bool found = false;
        while (!found && std::fgets(line, sizeof line, status) != nullptr)
            found = std::sscanf(line, "Umask: %o", &mask) == 1;
        std::fclose(status);
        // A umask of 022 gives 0644.
        if (found) return 0666 & ~static_cast<mode_t>(mask);
    }
    // Without a readable /proc entry, setting the umask is the only way to learn it, so it is put
    // back at once.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

// writeFileAtomic also passes in codes of its own choosing: ELOOP when links cannot be followed
// and EISDIR for any target that is not a regular file.
std::string writeFailureReason(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return tx("Der Datenträger ist voll.");
        case EACCES:
        case EPERM:
            return tx("Keine Berechtigung, in diesen Ordner zu schreiben.");
        case EROFS:
            return tx("Der Datenträger ist schreibgeschützt.");
        case ENOENT:
            return tx("Der Ordner fehlt.");
        case ENOTDIR:
            return tx("Ein Teil des Pfads ist kein Ordner.");
        case EISDIR:
            return tx("An dieser Stelle steht ein Ordner.");
        case ELOOP:
            return tx("Eine Verknüpfung im Pfad führt zu keiner Datei.");
        case ENAMETOOLONG:
            return tx("Der Name ist zu lang.");
        case EXDEV:
            return tx("Die Datei kann nicht an ihren Platz verschoben werden.");
        case EIO:
            return tx("Der Datenträger meldet einen Ein-/Ausgabefehler.");
        default:
            return txFill(tx("Systemfehler %1."), {std::to_string(error)});
    }
}

// Returned by reference, so an assignment changes every later write in the process. Nothing
// synchronises that, so change entries only while no write is running.
FileWriteCalls& fileWriteCalls() {
    static FileWriteCalls calls = systemCalls();
    return calls;
}

// Up to mkstemp a failure leaves nothing to clean up; after it, failures are collected and meet at
// one unlink. The target becomes a new inode, so other hard links to the old file keep the old
// content.
void writeFileAtomic(const std::string& path, std::string_view bytes) {
    const auto fail = [&path](const std::string& reason) {
        return FileWriteError(
            txFill(tx("Datei %1 kann nicht erstellt werden: %2"), {path, reason}));
    };
    std::string target;
    if (!followLinks(path, target)) throw fail(writeFailureReason(ELOOP));
    struct stat old {};
    const bool replacing = ::stat(target.c_str(), &old) == 0;
    if (replacing && !S_ISREG(old.st_mode)) throw fail(writeFailureReason(EISDIR));
    // rename needs write permission on the folder only, so without this check a read-only file
    // would be replaced.
    if (replacing && !writableByMode(old)) throw fail(tx("Die Datei ist schreibgeschützt."));

    const FileWriteCalls& calls = fileWriteCalls();
    std::vector<char> templ;
    {
        const std::string t = tempTemplate(target);
        // mkstemp writes the final name over the X characters, so it needs a writable,
        // NUL-terminated buffer.
        templ.assign(t.begin(), t.end());
        templ.push_back('\0');
    }
    const int fd = calls.mkstemp(templ.data());
    if (fd < 0) throw fail(writeFailureReason(errno));
    const std::string tempName(templ.data());

    // The replaced file's owner where we may set it (only root may give a file
    // away), then its permission bits; a new file gets the usual ones.
    if (replacing && (old.st_uid != ::geteuid() || old.st_gid != ::getegid())) {
        (void)calls.fchown(fd, old.st_uid, old.st_gid);
    }
    // The mask drops the file type: 0100644 becomes 0644. The mode is set after the owner because
    // a change of owner can clear the set-user-ID and set-group-ID bits.
    const mode_t mode = replacing ? (old.st_mode & 07777) : newFileMode();
    // The first failure's error is the reason; later calls must not overwrite it.
    int error = 0;
    const auto step = [&error](bool done) {
        if (!done && error == 0) error = errno != 0 ? errno : EIO;
        return done;
    };
    // Clears what the ignored fchown may have left behind.
    errno = 0;
    bool ok =
        step(calls.fchmod(fd, mode) == 0 || errno == EPERM);  // EPERM: a file system without modes
    // The data is synced before the rename; otherwise a crash could leave the new name on
    // incomplete content.
    ok = ok && step(writeAll(calls, fd, bytes)) && step(calls.fsync(fd) == 0);
    // step comes before ok here so that the descriptor is closed even after a failure; close can
    // also report a delayed write error.
    ok = step(calls.close(fd) == 0) && ok;
    ok = ok && step(calls.rename(tempName.c_str(), target.c_str()) == 0);
    if (!ok) {
        ::unlink(tempName.c_str());
        throw fail(writeFailureReason(error));
    }
    // Make the rename itself durable; a failure here loses nothing already written.
    const int dirFd = ::open(folderOf(target).c_str(), O_RDONLY | O_DIRECTORY);
    if (dirFd >= 0) {
        (void)calls.fsync(dirFd);
        ::close(dirFd);
    }
}

std::string readFileBounded(const std::string& path, std::size_t maxBytes) {
    const auto fail = [&path]() {
        return FileReadError(txFill(tx("Datei %1 kann nicht gelesen werden"), {path}));
    };
    const auto tooLarge = [&path]() {
        return FileTooLargeError(txFill(tx("Datei %1 ist zu groß"), {path}));
    };
    // Non-blocking, so that a FIFO put in the file's place cannot hang the program.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) throw fail();
    // Closes the descriptor on every way out, exceptions included.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    // Checks the opened descriptor, not the path, so the file examined is the one read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) throw fail();
    if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) throw tooLarge();
    std::string bytes;
    // The spare byte lets an unchanged file end without growing the buffer: 10 bytes get a buffer
    // of 11, and the second read returns 0.
    bytes.resize(static_cast<std::size_t>(st.st_size) + 1);
    std::size_t filled = 0;
    for (;;) {
        if (filled == bytes.size()) {
            if (filled > maxBytes) throw tooLarge();
            // Doubles, by at least 4096, up to one byte past the bound. With maxBytes 10000 and a
            // reported size of 0, the buffer goes 1, 4097, 8194, 10001; filling the last one
            // proves the file too large.
            bytes.resize(std::min(maxBytes + 1, filled + std::max<std::size_t>(filled, 4096)));
        }
        const ssize_t n = ::read(fd, bytes.data() + filled, bytes.size() - filled);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw fail();
        }
        if (n == 0) break;
        filled += static_cast<std::size_t>(n);
    }
    if (filled > maxBytes) throw tooLarge();
    bytes.resize(filled);
    return bytes;
}

// A plain join: "conf/a.ini" under "/opt/p/" gives "/opt/p/conf/a.ini", and any ".." is left for
// the system to resolve.
std::string resolvePath(const std::string& programFolder, const std::string& path) {
    if (path.empty() || path.front() == '/') return path;
    return programFolder + path;
}

std::string executableFolder() {
    std::vector<char> buf(PATH_MAX + 1);
    // readlink adds no NUL, so the string is built from the returned length.
    const ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size() - 1);
    if (n <= 0) return "./";
    std::string path(buf.data(), static_cast<std::size_t>(n));
    const auto pos = path.find_last_of('/');
    return pos == std::string::npos ? "./" : path.substr(0, pos + 1);
}

// Device and inode show a replacement by rename even when size and time agree.
std::optional<FileStamp> fileStamp(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    return FileStamp{st.st_dev, st.st_ino, st.st_size, static_cast<std::int64_t>(st.st_mtim.tv_sec),
                     static_cast<std::int64_t>(st.st_mtim.tv_nsec)};
}

}  // namespace tz
