// Every call a file write makes fails in turn, for every writer of the program:
// the old file stays byte for byte, the failure is reported, no temporary
// file is left behind.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "database/database_file.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/ini.h"
#include "platform/xml.h"
#include "tests/support/temp_dir.h"

namespace tz {
namespace {

using ::testing::StrEq;
using ::testing::ThrowsMessage;

namespace fs = std::filesystem;

// Runs every entry of writers() against file system calls that fail or fall short on demand. A
// Fault carries a Plan, InjectedCalls copies it into the global plan and swaps the entries of
// fileWriteCalls(), and each replaced call asks failsNow before it passes on to the real one. The
// tests then compare the message, the file's bytes and the folder's entries. Plan and call table
// are shared state, so the swap is kept to a narrow scope around each write.
enum class Call { Mkstemp, Fchmod, Write, Fsync, Close, Rename };

// What the replaced calls do: fail the nth call of one kind with an error, and
// hand at most shortWrite bytes to each write.
struct Plan {
    // The fault tables fill these members by position, so their order matters: {Call::Write, 3,
    // ENOSPC, 7} fails the third write with ENOSPC and cuts the ones before it to 7 bytes.
    Call call = Call::Write;
    int nth = 0;  // 0: nothing fails
    int error = EIO;
    std::size_t shortWrite = 0;  // 0: whole writes
    bool writeZero = false;      // write reports that it took nothing
    // Indexed by the value of Call; a new kind of call needs one more element.
    int seen[6] = {};
};

// Global because the replaced calls are lambdas without captures and can reach only static data.
Plan plan;

bool failsNow(Call call) {
    // Counted before any decision, and compared for equality below, so exactly one call fails. A
    // retry or a later call of the same kind goes through.
    const int count = ++plan.seen[static_cast<int>(call)];
    if (plan.nth == 0 || plan.call != call || count != plan.nth) return false;
    errno = plan.error;
    return true;
}

// Swaps in calls that follow the plan for as long as it lives.
class InjectedCalls {
public:
    explicit InjectedCalls(const Plan& p) : saved_(fileWriteCalls()) {
        // The copy also brings fresh counters, as the plans in the tables are never counted on
        // themselves. One Fault can therefore serve every writer.
        plan = p;
        // Only one instance may live at a time: a second would save the replaced calls as the real
        // ones, and these would then call themselves without end.
        real_ = saved_;
        FileWriteCalls& calls = fileWriteCalls();
        calls.mkstemp = [](char* t) { return failsNow(Call::Mkstemp) ? -1 : real_.mkstemp(t); };
        calls.fchmod = [](int fd, mode_t m) {
            return failsNow(Call::Fchmod) ? -1 : real_.fchmod(fd, m);
        };
        calls.write = [](int fd, const void* b, size_t n) -> ssize_t {
            if (failsNow(Call::Write)) return -1;
            // No error is raised and errno is not set here, so the writer has to notice by itself
            // that nothing was taken.
            if (plan.writeZero) return 0;
            // Never asks for more than n bytes; a write of 10 with shortWrite 7 takes 7, and the
            // caller must come back for the other 3.
            return real_.write(fd, b,
                               plan.shortWrite > 0 && n > plan.shortWrite ? plan.shortWrite : n);
        };
        calls.fsync = [](int fd) { return failsNow(Call::Fsync) ? -1 : real_.fsync(fd); };
        calls.close = [](int fd) {
            // A failing close still releases the descriptor, as the system's does.
            const bool fail = failsNow(Call::Close);
            const int result = real_.close(fd);
            return fail ? -1 : result;
        };
        calls.rename = [](const char* a, const char* b) {
            return failsNow(Call::Rename) ? -1 : real_.rename(a, b);
        };
    }
    // Runs also when the writer throws, so the next case starts from the real calls.
    ~InjectedCalls() { fileWriteCalls() = saved_; }
    InjectedCalls(const InjectedCalls&) = delete;
    InjectedCalls& operator=(const InjectedCalls&) = delete;

private:
    static FileWriteCalls real_;
    FileWriteCalls saved_;
};

FileWriteCalls InjectedCalls::real_{};

struct Writer {
    const char* name;
    const char* file;
    std::function<void(const std::string& path)> write;
    const char* expectedError;  // %s stands for the path
};

std::vector<Writer> writers() {
    return {
        {"writeFileAtomic", "daten.bin",
         [](const std::string& path) { writeFileAtomic(path, std::string(100000, 'n')); },
         "Datei %s kann nicht erstellt werden"},
        {"SaveDatabaseFile", "zutaten.tdd",
         [](const std::string& path) {
             IngredientDatabase db;
             db.groups = {"Binder", " "};
             for (int i = 0; i < 500; ++i) db.records.emplace_back();
             // The last argument is constant, so that saving twice can be compared byte for byte.
             SaveDatabaseFile(db, path, "16.12.2026");
         },
         "Datei %s kann nicht erstellt werden"},
        {"IniFile", "options.ini",
         [](const std::string& path) { IniFile(path).writeString("options", "tips", "-1"); },
         "In %s kann nicht geschrieben werden"},
        {"XmlWriter", "mix.tdx",
         [](const std::string& path) {
             XmlWriter writer;
             writer.startElement("tandorix");
             writer.writeElement("mixname", "Neu");
             writer.endElement();
             writer.saveAtomic(path);
         },
         "Datei %s kann nicht erstellt werden"},
    };
}

// Holds tips=0, which the IniFile writer would change to -1, and a line that is no ini entry; any
// change to the file shows.
const std::string kOld = "[options]\ntips=0\n<alt/>\n";

// Directory order is unspecified, so comparing this list is reliable only where a single entry is
// expected.
std::vector<std::string> entries(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    return names;
}

struct Fault {
    const char* what;
    Plan plan;
    const char* reason = "";  // what the message adds after the path
};

TEST(FileFaults, EachFailedCallKeepsTheOldFileAndLeavesNothingBehind) {
    // In the case with short writes, two writes of 7 bytes succeed before the third reports a full
    // disk, so the failure meets a temporary file that is already partly filled.
    const Fault faults[] = {
        {"create fails",
         {Call::Mkstemp, 1, EACCES},
         "Keine Berechtigung, in diesen Ordner zu schreiben."},
        {"chmod fails", {Call::Fchmod, 1, EIO}, "Der Datenträger meldet einen Ein-/Ausgabefehler."},
        {"first write fails",
         {Call::Write, 1, EIO},
         "Der Datenträger meldet einen Ein-/Ausgabefehler."},
        {"disk full after short writes", {Call::Write, 3, ENOSPC, 7}, "Der Datenträger ist voll."},
        {"write takes nothing", {Call::Write, 0, 0, 0, true}, "Der Datenträger ist voll."},
        {"sync fails", {Call::Fsync, 1, EIO}, "Der Datenträger meldet einen Ein-/Ausgabefehler."},
        {"close fails", {Call::Close, 1, EDQUOT}, "Der Datenträger ist voll."},
        {"rename fails",
         {Call::Rename, 1, EXDEV},
         "Die Datei kann nicht an ihren Platz verschoben werden."},
    };
    for (const Writer& writer : writers()) {
        for (const Fault& fault : faults) {
            SCOPED_TRACE(std::string(writer.name) + ": " + fault.what);
            test::TempDir dir;
            const std::string path = dir.file(writer.file);
            dir.write(writer.file, kOld);
            // The settings keep their own message; every other writer says why.
            const bool ini = writer.name == std::string("IniFile");
            const std::string expected = formatMessage(writer.expectedError, path) +
                                         (ini ? "" : std::string(": ") + fault.reason);
            {
                InjectedCalls injected(fault.plan);
                EXPECT_THAT([&] { writer.write(path); },
                            ThrowsMessage<FileWriteError>(StrEq(expected)));
            }
            EXPECT_EQ(test::TempDir::read(path), kOld);
            // The target's name alone must remain; a leftover temporary file would be a second
            // entry.
            EXPECT_EQ(entries(dir.fsPath()), std::vector<std::string>{writer.file});
        }
    }
}

TEST(FileFaults, ShortAndInterruptedWritesStillWriteEverything) {
    // The interrupted case strikes the second write, which only a file of more than 1000 bytes
    // reaches; the 100000 bytes of writeFileAtomic do. EINTR must lead to another try, not to an
    // error.
    const Fault harmless[] = {
        {"one byte at a time", {Call::Write, 0, 0, 1}},
        {"short writes", {Call::Write, 0, 0, 4093}},
        {"interrupted write", {Call::Write, 2, EINTR, 1000}},
    };
    for (const Writer& writer : writers()) {
        test::TempDir reference;
        // Written with the real calls, as the measure for each disturbed run below.
        writer.write(reference.file(writer.file));
        const std::string expected = test::TempDir::read(reference.file(writer.file));
        for (const Fault& fault : harmless) {
            SCOPED_TRACE(std::string(writer.name) + ": " + fault.what);
            test::TempDir dir;
            // IniFile edits what is there, so old lines would stay and differ from the reference,
            // which began without a file. The other writers replace everything, so kOld must
            // vanish completely.
            dir.write(writer.file, writer.name == std::string("IniFile") ? "" : kOld);
            {
                InjectedCalls injected(fault.plan);
                writer.write(dir.file(writer.file));
            }
            EXPECT_EQ(test::TempDir::read(dir.file(writer.file)), expected);
            EXPECT_EQ(entries(dir.fsPath()), std::vector<std::string>{writer.file});
        }
    }
}

}  // namespace
}  // namespace tz
