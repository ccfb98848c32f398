/*
 * Decides when a recovery copy is due, turns a mix and its origin into the copy's text and back,
 * and manages the copies on disk. A store takes its lock before the first write and keeps it until
 * destruction, while the copy itself may come and go. Scanning for left copies relies on that
 * order: a copy counts as abandoned once its lock can be taken, and the lock then travels with the
 * returned object.
 */
#include "mix/mix_recovery.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <filesystem>
#include <utility>

namespace tz {

namespace {

namespace fs = std::filesystem;

constexpr const char* kRecoveryElement = "wiederherstellung";
// No path is longer; a longer one comes from a broken or hostile file.
constexpr std::size_t kMaxOriginName = 4096;

// Five numbers with single spaces between them; stampFromText reads them in this same order.
std::string stampText(const FileStamp& s) {
    return std::to_string(s.device) + " " + std::to_string(s.inode) + " " + std::to_string(s.size) +
           " " + std::to_string(s.modifiedSeconds) + " " + std::to_string(s.modifiedNanoseconds);
}

// Takes one number and the space after it off the front of text: "12 7" returns 12 and leaves "7".
// A missing number, a value too large for T, a second space or any other character after the
// digits throws, since from_chars skips no blanks.
template <class T>
T stampField(std::string_view& text) {
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end == text.data()) throw MixLoadError();
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    if (!text.empty()) {
        if (text.front() != ' ') throw MixLoadError();
        text.remove_prefix(1);
    }
    return value;
}

FileStamp stampFromText(std::string_view text) {
    FileStamp s;
    s.device = stampField<dev_t>(text);
    s.inode = stampField<ino_t>(text);
    s.size = stampField<off_t>(text);
    s.modifiedSeconds = stampField<std::int64_t>(text);
    s.modifiedNanoseconds = stampField<std::int64_t>(text);
    // Anything after the fifth number makes the stamp invalid, just as a missing number does.
    if (!text.empty()) throw MixLoadError();
    return s;
}

// A leaf's text; an element holding elements is a broken copy.
std::string originText(const XmlElement& parent, const char* name) {
    const XmlElement e = parent.child(name);
    if (e.isNull()) return {};
    if (e.isElement() && e.childCount() > 0) throw MixLoadError();
    std::string text = e.leafText();
    if (text.size() > kMaxOriginName) throw MixLoadError();
    return text;
}

// Prefix and ending take eight characters, so a longer name has something between them to serve as
// the stem.
bool isCopyName(const std::string& name) {
    return name.size() > 8 && name.rfind("mix-", 0) == 0 &&
           name.compare(name.size() - 4, 4, ".tdx") == 0;
}

bool isStaleLock(const std::string& folder, const std::string& name) {
    return name.size() > 9 && name.rfind("mix-", 0) == 0 &&
           name.compare(name.size() - 5, 5, ".lock") == 0 &&
           !fileStamp(folder + name.substr(0, name.size() - 5) + ".tdx");
}

// The start time keeps a process id that is used again from matching the name of an older copy.
std::string ownStem() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return "mix-" + std::to_string(::getpid()) + "-" +
           std::to_string(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
}

}  // namespace

std::int64_t steadyMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void RecoverySchedule::changed(std::int64_t now) {
    // Set once per unwritten stretch, so further changes move the quiet time but not the longest
    // wait.
    if (!firstChange_) firstChange_ = now;
    lastChange_ = now;
}

std::optional<std::int64_t> RecoverySchedule::dueAt() const {
    if (!firstChange_) return std::nullopt;
    // A single change at 0 is due at 3000. With changes still arriving at 29000, the quiet time
    // would give 32000, so the longest wait wins with 30000.
    return std::min(lastChange_ + kQuietMs, *firstChange_ + kLongestWaitMs);
}

bool RecoverySchedule::due(std::int64_t now) const {
    const std::optional<std::int64_t> at = dueAt();
    return at && now >= *at;
}

MixDocument mixDocumentOf(const MixState& state) {
    return MixDocument{static_cast<const MixHeader&>(state), state.rows};
}

MixState mixStateOf(const MixDocument& mix) {
    MixState state{static_cast<const MixHeader&>(mix), mix.rows};
    // The reader leaves the id cell empty; without numbering, the state would compare unequal to a
    // snapshot of numbered grid rows. The first row gets "1".
    for (std::size_t r = 0; r < state.rows.size(); ++r)
        state.rows[r].cells[ColId] = std::to_string(r + 1);
    return state;
}

std::string writeRecoveryDocument(const MixDocument& mix, const RecoveryOrigin& origin) {
    return writeMixDocument(mix, [&origin](XmlWriter& writer) {
        writer.startElement(kRecoveryElement);
        writer.writeElement("datei", origin.path);
        // An origin without a stamp is written as empty text, which reads back as no stamp.
        writer.writeElement("stempel", origin.stamp ? stampText(*origin.stamp) : "");
        writer.endElement();
    });
}

RecoveredMix readRecoveryDocument(const XmlDocument& doc, const Locale& locale) {
    RecoveredMix recovered;
    recovered.mix = readMixDocument(doc, locale);
    const XmlElement origin = doc.root().child(kRecoveryElement);
    // A plain mix file lacks this element and gives a mix with an empty origin.
    if (origin.isNull()) return recovered;
    recovered.origin.path = originText(origin, "datei");
    const std::string stamp = originText(origin, "stempel");
    if (!stamp.empty()) recovered.origin.stamp = stampFromText(stamp);
    return recovered;
}

RecoveredMix readRecoveryFile(const std::string& path, const Locale& locale) {
    const XmlDocument doc = parseMixFile(path);
    // A misplaced element or a bad Boolean raises other error types; callers get the one load
    // error instead.
    try {
        return readRecoveryDocument(doc, locale);
    } catch (const AppError&) {
        throw MixLoadError();
    }
}

LeftRecoveryCopy::LeftRecoveryCopy(std::string path, std::int64_t modifiedSeconds, FileLock lock)
    : path_(std::move(path)), modifiedSeconds_(modifiedSeconds), lock_(std::move(lock)) {}

// The copy goes before its lock is released; the other way round, another program could lock and
// offer it in between. The path stays readable afterwards.
void LeftRecoveryCopy::remove() {
    ::unlink(path_.c_str());
    if (lock_) lock_->removeAndRelease();
    lock_.reset();
}

RecoveryStore::RecoveryStore(std::string folder) : folder_(std::move(folder)), stem_(ownStem()) {}

RecoveryStore::~RecoveryStore() {
    // Removed while the lock is still held, so no other program can take this copy for an
    // abandoned one.
    discard();
    if (lock_) lock_->removeAndRelease();
}

std::vector<LeftRecoveryCopy> RecoveryStore::leftBehind() {
    std::vector<LeftRecoveryCopy> copies;
    std::error_code ec;
    // A folder that does not exist or cannot be read ends the loop through ec, giving an empty
    // list rather than an exception.
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // A running program also has a lock without a copy before its first write or after a
        // discard. Taking the lock rules that out, and the second look for the copy covers one
        // written since the first.
        if (isStaleLock(folder_, name)) {
            // A lock without its copy, left by a program killed after its mix was saved.
            if (std::optional<FileLock> lock = FileLock::tryAcquire(folder_ + name, false))
                if (!fileStamp(folder_ + name.substr(0, name.size() - 5) + ".tdx"))
                    lock->removeAndRelease();
            continue;
        }
        if (!isCopyName(name)) continue;
        const std::string stem = name.substr(0, name.size() - 4);
        // This program's own copy is current work, not something left behind.
        if (stem == stem_) continue;
        std::optional<FileLock> lock = FileLock::tryAcquire(folder_ + stem + ".lock");
        // Held: the copy of a program running now.
        if (!lock) continue;
        const std::string path = folder_ + name;
        const std::optional<FileStamp> stamp = fileStamp(path);
        if (!stamp) {
            // Another program took it over or removed it meanwhile.
            lock->removeAndRelease();
            continue;
        }
        // The lock moves along with the copy, so it stays held while the caller decides.
        copies.emplace_back(path, stamp->modifiedSeconds, std::move(*lock));
    }
    std::stable_sort(copies.begin(), copies.end(), [](const auto& a, const auto& b) {
        return a.modifiedSeconds() > b.modifiedSeconds();
    });
    return copies;
}

void RecoveryStore::write(std::string_view bytes) {
    // The lock comes before the copy: a copy visible without a held lock would look abandoned to
    // leftBehind in another program. Later writes reuse the same lock.
    if (!lock_) {
        std::error_code ec;
        fs::create_directories(folder_, ec);
        lock_ = FileLock::tryAcquire(folder_ + stem_ + ".lock");
        if (!lock_)
            throw FileWriteError(txFill(tx("Datei %1 kann nicht erstellt werden"), {path()}));
    }
    writeFileAtomic(path(), bytes);
    // Set after the write returns, so a first write that throws leaves discard nothing to remove.
    written_ = true;
    ++writes_;
}

// The lock stays held, so the next write can use the same name again.
void RecoveryStore::discard() {
    if (!written_) return;
    ::unlink(path().c_str());
    written_ = false;
}

}  // namespace tz
