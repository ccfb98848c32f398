#include "platform/data_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/files.h"

#ifndef TZ_DATA_FROM_BIN
#define TZ_DATA_FROM_BIN "../share/tandorix-zorezorire/"
#endif

namespace tz {

namespace fs = std::filesystem;

namespace {

constexpr const char* kSettingsName = "options.ini";

std::string withSlash(std::string folder) {
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

bool isFolder(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

// The program's own settings sit beside it: a build folder or a portable copy.
bool holdsProgramFiles(const std::string& folder) { return fileExists(folder + kSettingsName); }

bool readWhole(const std::string& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Copies from to to unless to exists; a file that cannot be copied is left out.
void copyIfMissing(const std::string& from, const std::string& to) {
    std::error_code ec;
    if (fs::exists(fs::symlink_status(to, ec))) return;
    std::string bytes;
    if (!readWhole(from, bytes)) return;
    try {
        writeFileAtomic(to, bytes);
    } catch (const std::exception&) {
        // The program starts without it, as without any missing file.
    }
}

void seed(const std::string& source, const std::string& target) {
    const std::string sourceDb = source + kDatabaseFolder;
    if (isFolder(sourceDb)) {
        const std::string targetDb = target + kDatabaseFolder;
        ::mkdir(targetDb.c_str(), 0700);
        std::error_code ec;
        for (fs::directory_iterator it(sourceDb, ec), end; !ec && it != end; it.increment(ec)) {
            if (!it->is_regular_file(ec)) continue;
            const std::string name = it->path().filename().string();
            copyIfMissing(sourceDb + name, targetDb + name);
        }
    }
    // Last, so that a start cut short seeds again the next time.
    if (fileExists(source + kSettingsName)) {
        copyIfMissing(source + kSettingsName, target + kSettingsName);
    }
}

// Creates folder (0700, as data folders of a user are) and the folders above it.
bool makeFolder(const std::string& folder) {
    std::error_code ec;
    const fs::path path = fs::path(folder).parent_path();  // drops the trailing '/'
    if (isFolder(folder)) return true;
    fs::create_directories(path.parent_path(), ec);
    return ::mkdir(path.c_str(), 0700) == 0 || isFolder(folder);
}

}  // namespace

std::string installedDataFolder(const std::string& exeFolder) {
    return fs::path(withSlash(exeFolder) + TZ_DATA_FROM_BIN).lexically_normal().string();
}

bool canCreateFiles(const std::string& folder) {
    std::string name = withSlash(folder) + ".tz-probe-XXXXXX";
    std::vector<char> templ(name.begin(), name.end());
    templ.push_back('\0');
    const int fd = ::mkstemp(templ.data());
    if (fd < 0) return false;
    ::close(fd);
    ::unlink(templ.data());
    return true;
}

UserFolders UserFolders::fromEnvironment() {
    const auto env = [](const char* name) {
        const char* value = std::getenv(name);
        return std::string(value != nullptr ? value : "");
    };
    return UserFolders{env("XDG_DATA_HOME"), env("HOME")};
}

std::string perUserFolder(const UserFolders& env) {
    // Relative values are invalid for XDG folders and are ignored.
    std::string dataHome;
    if (!env.xdgDataHome.empty() && env.xdgDataHome.front() == '/') {
        dataHome = withSlash(env.xdgDataHome);
    } else if (!env.home.empty() && env.home.front() == '/') {
        dataHome = withSlash(env.home) + ".local/share/";
    } else {
        return {};
    }
    return dataHome + "tandorix-zorezorire/";
}

std::string chooseProgramFolder(const std::string& exeFolder, const UserFolders& env,
                                const FolderProbe& canWrite) {
    std::string folder = withSlash(exeFolder);
    bool installed = false;
    if (!holdsProgramFiles(folder)) {
        const std::string data = installedDataFolder(folder);
        installed = fileExists(data + kSettingsName);
        if (installed) folder = data;
    }
    // The installed files are every user's seed: even root, who could write
    // them, must not leave settings there for users created later.
    if (!installed && canWrite(folder)) return folder;

    const std::string own = perUserFolder(env);
    if (own.empty() || !makeFolder(own) || !canWrite(own)) return folder;
    if (!fileExists(own + kSettingsName)) seed(folder, own);
    return own;
}

}  // namespace tz
