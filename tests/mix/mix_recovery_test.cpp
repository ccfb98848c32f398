// The recovery copy on its own: when it is due, what its file holds, and which
// copies a start offers.
#include "mix/mix_recovery.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>

#include "platform/file_lock.h"
#include "tests/support/temp_dir.h"

namespace tz {
namespace {

namespace fs = std::filesystem;

// A write falls due 3000 after the last change, but no later than 30000 after the first unsaved
// one. In the last case the gaps of 2900 never let the quiet spell pass: 29000 + 3000 would be
// 32000, so the limit of 0 + 30000 wins.
TEST(RecoverySchedule, DueAfterAQuietSpellOrAfterTheLongestWait) {
    struct Case {
        const char* what;
        std::vector<std::int64_t> changes;
        std::optional<std::int64_t> due;
    };
    const std::vector<Case> cases{
        {"nothing changed", {}, std::nullopt},
        {"one change", {1000}, 4000},
        {"a run of changes waits for the last", {1000, 2500, 4200}, 7200},
        {"steady typing is written after the longest wait",
         {0, 2900, 5800, 8700, 11600, 14500, 17400, 20300, 23200, 26100, 29000},
         30000},
    };
    for (const Case& c : cases) {
        RecoverySchedule s;
        for (const std::int64_t at : c.changes) s.changed(at);
        EXPECT_EQ(s.dueAt(), c.due) << c.what;
        EXPECT_EQ(s.pending(), c.due.has_value()) << c.what;
        if (c.due) {
            // The boundary is inclusive: one unit earlier is not yet due, the exact time is.
            EXPECT_FALSE(s.due(*c.due - 1)) << c.what;
            EXPECT_TRUE(s.due(*c.due)) << c.what;
        }
    }
}

TEST(RecoverySchedule, SettledWaitsForTheNextChange) {
    RecoverySchedule s;
    s.changed(100);
    s.settled();
    EXPECT_FALSE(s.pending());
    EXPECT_FALSE(s.due(1'000'000));
    // The longest wait starts afresh with this change. Counted from the settled one at 100 it
    // would end at 30100, before the 53000 expected here.
    s.changed(50'000);
    EXPECT_EQ(s.dueAt(), 53'000);
}

// A mix with decimal commas, two remark lines and a second row without content, so the round trips
// below also show that an empty row is not lost. The id cells stay unset; mixStateOf fills them
// in.
MixDocument sampleMix() {
    MixDocument mix;
    mix.name = "Winter-Mix";
    mix.datum = "14.12.2026";
    mix.eier = "8";
    mix.kilo = "2,5";
    mix.roll = true;
    mix.remarks = {"erste Zeile", "zweite Zeile"};
    RecipeRow row;
    row.cells[ColShare] = "40";
    row.cells[ColDescription] = "Maismehl";
    row.cells[ColGroup] = "Mehle";
    row.cells[ColPrice] = "1,20";
    mix.rows = {row, RecipeRow{}};
    return mix;
}

TEST(RecoveryDocument, HoldsTheMixAndWhereItCameFrom) {
    const FileStamp stamp{.device = 2049,
                          .inode = 1234567,
                          .size = 4321,
                          .modifiedSeconds = 1781600000,
                          .modifiedNanoseconds = 123456789};
    // Covers an origin with neither path nor stamp as well as a full one, whose path has a blank
    // and a non-ASCII letter to carry through the XML.
    for (const RecoveryOrigin& origin :
         {RecoveryOrigin{}, RecoveryOrigin{"/home/angler/Mixe/Winter ä.tdx", stamp}}) {
        XmlDocument doc;
        doc.loadFromMemory(writeRecoveryDocument(sampleMix(), origin));
        const RecoveredMix back = readRecoveryDocument(doc, Locale::german());
        EXPECT_EQ(back.mix, sampleMix());
        EXPECT_EQ(back.origin, origin);
        // An ordinary mix reader reads it as the mix alone.
        EXPECT_EQ(readMixDocument(doc, Locale::german()), sampleMix());
    }
}

TEST(RecoveryDocument, ABrokenOriginIsTheLoadError) {
    const std::string head = "<tandorix><name>M</name><wiederherstellung>";
    // The stamp must be five numbers with single blanks between them, one for each FileStamp
    // field. The cases are too few, too many, a non-number, a double blank, and an element where
    // the path text belongs.
    for (const char* origin :
         {"<stempel>1 2 3</stempel>", "<stempel>1 2 3 4 5 6</stempel>",
          "<stempel>x 2 3 4 5</stempel>", "<stempel>1  2 3 4 5</stempel>", "<datei><a/></datei>"}) {
        XmlDocument doc;
        doc.loadFromMemory(head + origin + "</wiederherstellung></tandorix>");
        EXPECT_THROW(readRecoveryDocument(doc, Locale::german()), MixLoadError) << origin;
    }
}

TEST(RecoveryDocument, StateAndDocumentConvertBothWays) {
    const MixState state = mixStateOf(sampleMix());
    EXPECT_EQ(state.rows[0].cells[ColId], "1");
    EXPECT_EQ(state.rows[1].cells[ColId], "2");
    EXPECT_EQ(state.name, "Winter-Mix");
    EXPECT_TRUE(state.roll);
    // The round trip starts from the state, whose rows are already numbered 1 and 2. Starting from
    // sampleMix would compare against rows without ids.
    EXPECT_EQ(mixStateOf(mixDocumentOf(state)), state);
}

// A copy counts as left behind when nobody holds its lock. The lock file's mere presence decides
// nothing: mix-7-1 has one and mix-8-1 has none, and both are offered.
TEST(RecoveryStore, OffersOnlyCopiesOfProgramsNoLongerRunning) {
    test::TempDir dir;
    // File names are appended to this directly, so it relies on kRecoveryFolder ending in a
    // separator.
    const std::string folder = dir.path() + kRecoveryFolder;
    // Held in an optional so that the test can end this store midway with reset() and look at the
    // folder again.
    std::optional<RecoveryStore> running(std::in_place, folder);
    running->write("laufend");
    // A copy left behind: its lock file is there, but nobody holds it.
    fs::create_directories(folder);
    dir.write(std::string(kRecoveryFolder) + "mix-7-1.tdx", "alt");
    dir.write(std::string(kRecoveryFolder) + "mix-7-1.lock", "");
    dir.write(std::string(kRecoveryFolder) + "mix-8-1.tdx", "ohne Sperrdatei");
    dir.write(std::string(kRecoveryFolder) + "anderes.tdx", "kein Name einer Kopie");
    // Plays a program start: a new store lists the copies and lets go of them again on return.
    // That is why a second call can find the same copies, as being offered does not delete them.
    const auto left = [&] {
        RecoveryStore starting(folder);
        std::vector<std::string> names;
        for (const LeftRecoveryCopy& c : starting.leftBehind())
            names.push_back(fs::path(c.path()).filename().string());
        // Directory iteration has no fixed order, so the names are sorted before they are
        // compared.
        std::sort(names.begin(), names.end());
        return names;
    };
    EXPECT_EQ(left(), (std::vector<std::string>{"mix-7-1.tdx", "mix-8-1.tdx"}));
    // Once that program has ended normally, its copy is gone as well.
    running.reset();
    EXPECT_EQ(left(), (std::vector<std::string>{"mix-7-1.tdx", "mix-8-1.tdx"}));
    // A file whose name does not fit the pattern of a copy is neither offered nor deleted.
    EXPECT_TRUE(fs::exists(folder + "anderes.tdx"));
}

TEST(RecoveryStore, ACopyBeingOfferedIsNotOfferedTwice) {
    test::TempDir dir;
    const std::string folder = dir.path() + kRecoveryFolder;
    fs::create_directories(folder);
    dir.write(std::string(kRecoveryFolder) + "mix-7-1.tdx", "alt");
    RecoveryStore first(folder);
    // Two stores on one folder stand for two programs starting at the same time. The lock has to
    // keep them apart even within one process.
    RecoveryStore second(folder);
    // The returned objects hold the claim on the copy, so the vector must stay alive while the
    // second store looks.
    std::vector<LeftRecoveryCopy> offered = first.leftBehind();
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_TRUE(second.leftBehind().empty());
    // Takes the lock file away together with the copy; otherwise a lock without a copy would stay
    // in the folder.
    offered[0].remove();
    EXPECT_FALSE(fs::exists(folder + "mix-7-1.tdx"));
    EXPECT_FALSE(fs::exists(folder + "mix-7-1.lock"));
    EXPECT_TRUE(second.leftBehind().empty());
}

TEST(RecoveryStore, LockFilesWithoutACopyGoUnlessHeld) {
    test::TempDir dir;
    const std::string folder = dir.path() + kRecoveryFolder;
    fs::create_directories(folder);
    dir.write(std::string(kRecoveryFolder) + "mix-7-1.lock", "");
    RecoveryStore running(folder);
    running.write("laufend");
    running.discard();  // its lock stays while it runs
    RecoveryStore starting(folder);
    // The call also tidies up: it deletes mix-7-1.lock, which has no copy and no holder.
    EXPECT_TRUE(starting.leftBehind().empty());
    EXPECT_FALSE(fs::exists(folder + "mix-7-1.lock"));
    // The one remaining entry is the lock of the running store, which has no copy either after
    // discard() but is held. The starting store has written nothing and adds no file.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

// Follows a store through its life: the path is known before the file exists, a second write
// replaces the first, and a write after discard() creates the file again.
TEST(RecoveryStore, WritesItsOwnFileAndRemovesItWhenDiscardedOrDone) {
    test::TempDir dir;
    const std::string folder = dir.path() + kRecoveryFolder;
    std::string path;
    {
        RecoveryStore store(folder);
        path = store.path();
        EXPECT_FALSE(fs::exists(path));
        store.write("eins");
        store.write("zwei");
        EXPECT_EQ(test::TempDir::read(path), "zwei");
        EXPECT_EQ(store.writes(), 2);
        store.discard();
        EXPECT_FALSE(fs::exists(path));
        store.write("drei");
    }
    // Leaving the block destroys the store, which removes the "drei" copy and the lock, so the
    // folder ends up empty.
    EXPECT_FALSE(fs::exists(path));
    EXPECT_TRUE(fs::is_empty(folder));
}

}  // namespace
}  // namespace tz
