#pragma once
// The recovery copy of a mix with unsaved changes, so that a crash, a power cut
// or a killed session does not lose it: a mix file in the folder
// "Wiederherstellung" beside the settings (the per-user folder, or the folder
// of a portable copy), written a few seconds after the last change, removed once
// the mix is saved, cleared or the program ends normally. A copy left by a
// program that did not end normally is offered at the next start.
//
// Two running copies of the program keep apart: each names its file
// mix-<process id>-<start time>.tdx and holds an flock on mix-<...>.lock beside
// it for its whole life. The lock ends with the process, however it ends, so a
// copy whose lock can be taken belongs to no running program; one whose lock is
// held is never offered.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mix/mix_file.h"
#include "mix/mix_history.h"
#include "platform/changed_file.h"
#include "platform/file_lock.h"
#include "platform/files.h"

namespace tz {

inline constexpr const char* kRecoveryFolder = "Wiederherstellung/";

// Milliseconds of the system's steady clock.
std::int64_t steadyMilliseconds();

// When the copy is due: kQuietMs after the last change, and no later than
// kLongestWaitMs after the first change not yet written, so steady typing is
// kept too. Between two writes lie at least kQuietMs.
class RecoverySchedule {
public:
    static constexpr std::int64_t kQuietMs = 3000;
    static constexpr std::int64_t kLongestWaitMs = 30000;

    // The mix changed at now (milliseconds of a steady clock).
    void changed(std::int64_t now);
    // Nothing is left to write: the copy was written, or the mix needs none.
    void settled() { firstChange_.reset(); }
    bool pending() const { return firstChange_.has_value(); }
    std::optional<std::int64_t> dueAt() const;
    bool due(std::int64_t now) const;

private:
    std::optional<std::int64_t> firstChange_;
    std::int64_t lastChange_ = 0;
};

// The mix file a recovered mix belongs to, as it was when loaded or saved
// (no path for a mix never loaded or saved).
using RecoveryOrigin = KnownFile;

struct RecoveredMix {
    MixDocument mix;
    RecoveryOrigin origin;
    bool operator==(const RecoveredMix&) const = default;
};

// The window's mix state as a mix document, and back (rows numbered as the grid does).
MixDocument mixDocumentOf(const MixState& state);
MixState mixStateOf(const MixDocument& mix);

// A mix file with one element more, <wiederherstellung>, which names the origin.
std::string writeRecoveryDocument(const MixDocument& mix, const RecoveryOrigin& origin);
// Reads as readMixDocument does; a broken origin element throws MixLoadError.
RecoveredMix readRecoveryDocument(const XmlDocument& doc, const Locale& locale);
// The file parsed as a mix file and read; throws MixLoadError when it cannot be.
RecoveredMix readRecoveryFile(const std::string& path, const Locale& locale);

// A copy left by a program no longer running, locked by this one until it is
// removed or let go, so no other copy offers it at the same time.
class LeftRecoveryCopy {
public:
    LeftRecoveryCopy(std::string path, std::int64_t modifiedSeconds, FileLock lock);
    const std::string& path() const { return path_; }
    // The time of its last write, seconds since 1970 (UTC).
    std::int64_t modifiedSeconds() const { return modifiedSeconds_; }
    // Deletes the copy and its lock file.
    void remove();

private:
    std::string path_;
    std::int64_t modifiedSeconds_;
    std::optional<FileLock> lock_;
};

class RecoveryStore {
public:
    // folder ends with '/'; it is created with the first write.
    explicit RecoveryStore(std::string folder);
    // The program ends normally: this copy's file goes.
    ~RecoveryStore();
    RecoveryStore(const RecoveryStore&) = delete;
    RecoveryStore& operator=(const RecoveryStore&) = delete;

    // Copies left by programs no longer running, newest first.
    std::vector<LeftRecoveryCopy> leftBehind();
    // Replaces this copy's file through the atomic write; throws FileWriteError.
    void write(std::string_view bytes);
    // Removes this copy's file, when there is one.
    void discard();
    // This copy's file, whether or not written yet.
    std::string path() const { return folder_ + stem_ + ".tdx"; }
    const std::string& folder() const { return folder_; }
    // Files written so far (for the benchmark and the tests).
    int writes() const { return writes_; }

private:
    std::string folder_;
    std::string stem_;
    std::optional<FileLock> lock_;
    bool written_ = false;
    int writes_ = 0;
};

}  // namespace tz
