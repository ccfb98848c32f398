#include "platform/ini.h"

#include <SimpleIni.h>
#include <sys/stat.h>
#include <time.h>

#include "platform/errors.h"
#include "platform/file_lock.h"
#include "platform/files.h"
#include "platform/text.h"

namespace tz {

// The parsed file, with the identity of the file it was parsed from so that a
// change made by someone else is noticed before the next read or write.
struct IniFile::Cache {
    CSimpleIniA ini{true, false, false};
    bool valid = false;
    bool existed = false;
    struct timespec mtime {};
    off_t size = 0;
    ino_t inode = 0;
    std::string text;  // the bytes the parsed copy came from
    // The file is there but cannot be read: every key reads its default, and
    // no write may replace what we could not see.
    bool unreadable = false;
    // A settings file holds a few hundred bytes; one beyond this is not read.
    static constexpr off_t kMaxBytes = off_t{1} << 20;

    Cache() {
        ini.SetUnicode(true);
        ini.SetSpaces(false);
    }

    struct Stamp {
        bool exists = false;
        struct timespec mtime {};
        off_t size = 0;
        ino_t inode = 0;
    };

    static Stamp stampOf(const std::string& path) {
        Stamp s;
        struct stat st {};
        if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
            s.exists = true;
            s.mtime = st.st_mtim;
            s.size = st.st_size;
            s.inode = st.st_ino;
        }
        return s;
    }

    void remember(const Stamp& s) {
        existed = s.exists;
        mtime = s.mtime;
        size = s.size;
        inode = s.inode;
        valid = true;
    }

    bool sameAs(const Stamp& s) const {
        return valid && existed == s.exists && size == s.size && inode == s.inode &&
               mtime.tv_sec == s.mtime.tv_sec && mtime.tv_nsec == s.mtime.tv_nsec;
    }

    // File times tick coarsely (a few ms): two writes of the same size within one
    // tick look alike, so a file changed that recently is compared by content.
    static bool recentlyChanged(const Stamp& s) {
        struct timespec now {};
        ::clock_gettime(CLOCK_REALTIME, &now);
        const double age = static_cast<double>(now.tv_sec - s.mtime.tv_sec) +
                           static_cast<double>(now.tv_nsec - s.mtime.tv_nsec) / 1e9;
        return age < 0.1;
    }

    void refresh(const std::string& path) {
        const Stamp before = stampOf(path);
        if (sameAs(before) && !(before.exists && recentlyChanged(before))) return;
        std::string current;
        bool failed = false;
        if (before.exists) {
            try {
                current = readFileBounded(path, static_cast<std::size_t>(kMaxBytes));
            } catch (const FileReadError&) {
                failed = true;
            }
        }
        if (!(valid && existed == before.exists && current == text && unreadable == failed)) {
            ini.Reset();
            // An unreadable file reads like a missing one: every key gives its default.
            if (before.exists && !failed) ini.LoadData(current);
            text = std::move(current);
        }
        unreadable = failed;
        remember(before);
    }
};

bool iniValueAllowed(std::string_view text) {
    return text.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

namespace {
// What the reader strips around names and values.
bool isIniBlank(char c) { return c == ' ' || c == '\t'; }
}  // namespace

bool iniValueKeptAsWritten(std::string_view text) {
    return iniValueAllowed(text) &&
           (text.empty() || (!isIniBlank(text.front()) && !isIniBlank(text.back())));
}

IniFile::IniFile(std::string path) : path_(std::move(path)), cache_(std::make_unique<Cache>()) {}

IniFile::~IniFile() = default;

std::string IniFile::readString(const std::string& section, const std::string& key,
                                const std::string& defaultValue) const {
    cache_->refresh(path_);
    const char* value = cache_->ini.GetValue(section.c_str(), key.c_str(), nullptr);
    return value ? std::string(value) : defaultValue;
}

void IniFile::writeString(const std::string& section, const std::string& key,
                          const std::string& value) {
    // A line break would start new keys or sections; a NUL would cut the value short.
    if (!iniValueAllowed(section) || !iniValueAllowed(key) || !iniValueAllowed(value)) {
        throw IniValueError(formatMessage(tx(kIniLineBreakError), key));
    }
    // The file would give back a trimmed value (or name): refuse rather than
    // store something other than what the caller asked for.
    if (!iniValueKeptAsWritten(section) || !iniValueKeptAsWritten(key) ||
        !iniValueKeptAsWritten(value)) {
        throw IniValueError(formatMessage(tx(kIniBlankError), key));
    }
    // Another copy of the program may write the file at the same time: under the
    // lock, the key goes into the file as it is now, so no other key is lost.
    const std::optional<FileLock> lock = FileLock::acquireCurrent(path_);
    cache_->valid = false;
    cache_->refresh(path_);
    if (cache_->unreadable) throw FileWriteError(formatMessage(tx(kIniWriteError), path_));
    std::string text;
    const bool built = cache_->ini.SetValue(section.c_str(), key.c_str(), value.c_str()) >= 0 &&
                       cache_->ini.Save(text, false) >= 0;
    bool parsed = false;
    try {
        if (!built) throw FileWriteError(path_);
        writeFileAtomic(path_, text);
        // Parse what was written, so the copy in memory gives exactly what a
        // fresh read of the file gives.
        cache_->ini.Reset();
        parsed = cache_->ini.LoadData(text) >= 0;
        cache_->text = text;
    } catch (const FileWriteError&) {
        // The copy in memory now holds a value the file does not: read the file again next time.
        cache_->valid = false;
        throw FileWriteError(formatMessage(tx(kIniWriteError), path_));
    }
    cache_->remember(Cache::stampOf(path_));
    if (!parsed) cache_->valid = false;
}

namespace {

std::vector<std::string> inFileOrder(CSimpleIniA::TNamesDepend names) {
    names.sort(CSimpleIniA::Entry::LoadOrder());
    std::vector<std::string> result;
    for (const CSimpleIniA::Entry& entry : names) result.emplace_back(entry.pItem);
    return result;
}

}  // namespace

std::vector<std::string> IniFile::sections() const {
    cache_->refresh(path_);
    CSimpleIniA::TNamesDepend names;
    cache_->ini.GetAllSections(names);
    return inFileOrder(std::move(names));
}

std::vector<std::string> IniFile::keys(const std::string& section) const {
    cache_->refresh(path_);
    CSimpleIniA::TNamesDepend names;
    cache_->ini.GetAllKeys(section.c_str(), names);
    return inFileOrder(std::move(names));
}

void IniFile::removeSection(const std::string& section) {
    cache_->refresh(path_);
    if (cache_->ini.GetSection(section.c_str()) == nullptr) return;
    const std::optional<FileLock> lock = FileLock::acquireCurrent(path_);
    cache_->valid = false;
    cache_->refresh(path_);
    if (cache_->ini.GetSection(section.c_str()) == nullptr) return;
    if (cache_->unreadable) throw FileWriteError(formatMessage(tx(kIniWriteError), path_));
    std::string text;
    const bool built =
        cache_->ini.Delete(section.c_str(), nullptr) && cache_->ini.Save(text, false) >= 0;
    try {
        if (!built) throw FileWriteError(path_);
        writeFileAtomic(path_, text);
        cache_->text = text;
    } catch (const FileWriteError&) {
        cache_->valid = false;
        throw FileWriteError(formatMessage(tx(kIniWriteError), path_));
    }
    cache_->remember(Cache::stampOf(path_));
}

}  // namespace tz
