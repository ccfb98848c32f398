// The main window's recovery copy: written a few seconds after the last change,
// gone once the mix is saved, cleared or undone, and offered at the next start.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/main.h"
#include "database/database_file.h"
#include "tests/support/main_fixture.h"

namespace tz {
namespace {

namespace fs = std::filesystem;

// The question's time is local time: pinned to UTC here.
class UtcZone {
public:
    // The old value is copied before setenv(), which may invalidate the pointer getenv() returned.
    // tzset() then makes the C library take over the new zone.
    UtcZone() {
        if (const char* tz = std::getenv("TZ")) before_ = tz;
        ::setenv("TZ", "UTC", 1);
        ::tzset();
    }
    // A variable that was not set is removed again instead of being left behind empty, since the
    // two can mean different zones.
    ~UtcZone() {
        if (before_) {
            ::setenv("TZ", before_->c_str(), 1);
        } else {
            ::unsetenv("TZ");
        }
        ::tzset();
    }
    // A copy would put the old zone back a second time, possibly while another object still counts
    // on UTC.
    UtcZone(const UtcZone&) = delete;
    UtcZone& operator=(const UtcZone&) = delete;

private:
    // Empty means TZ was not set at all.
    std::optional<std::string> before_;
};

// Time is simulated: the tests replace the clock and call the timer's handler themselves, so waits
// of several seconds cost nothing and end at exact moments.
class MainRecovery : public test::MainWindowFixture {
protected:
    // Milliseconds, moved on by wait() alone.
    std::int64_t now = 100'000;

    Tfrm_main& startWithClock() {
        Tfrm_main& m = startDrawn();
        // The lambda reads the member at each call, so later steps of wait() are seen. It is put
        // in before the first edit; otherwise the time of that change would come from another
        // clock than the ticks.
        m.changes.recovery().clock = [this] { return now; };
        return m;
    }
    // The view's timer ticks every second up to ms later.
    void wait(Tfrm_main& m, std::int64_t ms) {
        // Goes in whole seconds and rounds up: 2000 makes two ticks, 2500 would make three. The
        // clock moves before the tick, so the handler sees the time that has passed.
        for (std::int64_t passed = 0; passed < ms; passed += 1000) {
            now += 1000;
            // A sleeping timer gets no tick, as on the real desktop. Without this check a test
            // could not notice that the timer was never started.
            if (m.changes.recovery().RecoveryTimer.enabled) m.RecoveryTimerTimer();
        }
    }
    std::string copyPath(Tfrm_main& m) { return m.changes.recovery().store.path(); }
    // A copy as a program left it that was killed, last written at unixSeconds.
    std::string leaveCopy(const std::string& stem, const MixDocument& mix,
                          const RecoveryOrigin& origin, std::int64_t unixSeconds) {
        fs::create_directories(dir.path() + kRecoveryFolder);
        const std::string path = dir.path() + kRecoveryFolder + stem + ".tdx";
        dir.write(std::string(kRecoveryFolder) + stem + ".tdx", writeRecoveryDocument(mix, origin));
        // Access and modification time, both set after the write because writing stamps the file
        // with the present. The question to the user quotes this time.
        const struct timespec times[2] = {{unixSeconds, 0}, {unixSeconds, 0}};
        ::utimensat(AT_FDCWD, path.c_str(), times, 0);
        return path;
    }
};

TEST_F(MainRecovery, TheCopyIsWrittenAFewSecondsAfterTheLastChangeOnly) {
    Tfrm_main& m = startWithClock();
    EXPECT_FALSE(m.changes.recovery().RecoveryTimer.enabled);
    // The change comes at 100 s on the simulated clock and starts the one-second timer; the file
    // follows only later, from a tick.
    type(ColShare, 1, "25");
    EXPECT_TRUE(m.changes.recovery().RecoveryTimer.enabled);
    EXPECT_EQ(m.changes.recovery().RecoveryTimer.interval, 1000);
    wait(m, 2000);
    EXPECT_FALSE(fs::exists(copyPath(m)));
    // Second change, at 102 s. At 104 s four seconds have passed since the first one but only two
    // since this one, so there is still no file; the tick at 105 s, three seconds after the last
    // change, writes it.
    type(ColShare, 1, "250");
    wait(m, 2000);
    EXPECT_FALSE(fs::exists(copyPath(m))) << "a change starts the wait again";
    wait(m, 1000);
    ASSERT_TRUE(fs::exists(copyPath(m)));
    EXPECT_FALSE(m.changes.recovery().RecoveryTimer.enabled) << "the timer sleeps once written";
    const RecoveredMix copy = readRecoveryFile(copyPath(m), Locale::german());
    // Row 0 of the document is row 1 of the grid, whose row 0 holds the headings. The value is the
    // second one typed.
    EXPECT_EQ(copy.mix.rows.at(0).cells[ColShare], "250");
    EXPECT_EQ(copy.mix.datum, "15.12.2026");
    // One write for two changes and five ticks.
    EXPECT_EQ(m.changes.recovery().store.writes(), 1);
}

TEST_F(MainRecovery, TheCopyGoesOnceTheMixHasNoUnsavedChange) {
    struct Case {
        const char* what;
        // Gets the fixture as well, because saving has to queue a file name for the dialog before
        // the button is clicked.
        std::function<void(Tfrm_main&, MainRecovery&)> step;
    };
    const std::vector<Case> cases{
        {"saved",
         [](Tfrm_main& m, MainRecovery& t) {
             t.ui.saveAnswers.push_back(t.dir.file("gespeichert.tdx"));
             m.SpeedButton1Click();
         }},
        {"cleared", [](Tfrm_main& m, MainRecovery&) { m.Button9Click(); }},
        {"undone", [](Tfrm_main& m, MainRecovery&) { m.Rckgngig1Click(); }},
    };
    for (const Case& c : cases) {
        // Starts a new window for each case, so the cases don't build on each other.
        Tfrm_main& m = startWithClock();
        type(ColShare, 1, "30");
        wait(m, 3000);
        // The copy must be there first; otherwise its absence after the step would prove nothing.
        ASSERT_TRUE(fs::exists(copyPath(m))) << c.what;
        c.step(m, *this);
        EXPECT_FALSE(m.changes.changed()) << c.what;
        EXPECT_FALSE(fs::exists(copyPath(m))) << c.what;
        EXPECT_FALSE(m.changes.recovery().RecoveryTimer.enabled) << c.what;
    }
}

TEST_F(MainRecovery, TheCopyGoesWhenTheProgramEndsNormally) {
    Tfrm_main& m = startWithClock();
    type(ColShare, 1, "30");
    wait(m, 3000);
    // Taken while the window still exists; create() replaces it, and m must not be used
    // afterwards.
    const std::string path = copyPath(m);
    ASSERT_TRUE(fs::exists(path));
    create();  // the window of the first program is gone
    EXPECT_FALSE(fs::exists(path));
}

TEST_F(MainRecovery, StartAsksAndJaShowsTheMixUnsavedWithItsFileName) {
    // Stays in scope for the whole test, since the time is turned into text only when the question
    // is asked.
    const UtcZone utc;
    MixDocument mix;
    mix.name = "Sommer";
    mix.datum = "01.07.2026";
    mix.eier = "6";
    mix.kilo = "3";
    mix.remarks = {"nur Test"};
    RecipeRow row;
    row.cells[ColShare] = "60";
    row.cells[ColDescription] = "Grieß";
    for (const auto& [col, text] : std::vector<std::pair<int, std::string>>{{ColGroup, "Mehle"},
                                                                            {ColSupplier, "Mühle"},
                                                                            {ColCost, "1,2"},
                                                                            {ColPrice, "2"},
                                                                            {ColProtein, "10"},
                                                                            {ColFat, "5"},
                                                                            {ColCarbs, "60"},
                                                                            {ColBulk, "500"},
                                                                            {ColH2o, "20"}})
        row.cells[static_cast<std::size_t>(col)] = text;
    mix.rows = {row, RecipeRow{}};
    const RecoveryOrigin origin{"/home/angler/Sommer.tdx", std::nullopt};
    // 1797267900 is 14 December 2026, 17:05 UTC, the time expected in the question below.
    const std::string left = leaveCopy("mix-4242-1", mix, origin, 1797267900);

    Tfrm_main& m = startWithClock();
    // The answer has to be queued before the call that asks, as the fake desktop replies at once.
    ui.answers.push_back(MsgResult::Yes);
    m.OfferRecoveryCopies();
    ASSERT_EQ(ui.messages.size(), 1u) << ui.messages.back().text;
    EXPECT_EQ(ui.messages[0].text,
              "Ein nicht gespeicherter Mix wurde gefunden (zuletzt geändert am 14.12.2026 "
              "17:05). Wiederherstellen?");
    EXPECT_EQ(ui.messages[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(m.mix.edt_mixname.text, "Sommer");
    EXPECT_EQ(m.mix.edt_datum.text, "01.07.2026");
    EXPECT_EQ(m.mix.Memo1.lines, std::vector<std::string>{"nur Test"});
    EXPECT_EQ(m.mix.StringGrid1.cell(ColDescription, 1), "Grieß");
    EXPECT_EQ(m.mix.StringGrid1.cell(ColShare, 1), "60");
    // A restored mix counts as changed although nobody typed, which also gives the caption its
    // star. The save dialog starts from the file the mix once came from.
    EXPECT_TRUE(m.changes.changed());
    EXPECT_EQ(m.Caption.back(), '*');
    EXPECT_EQ(m.mixFiles.SaveDialog1.fileName, "/home/angler/Sommer.tdx");
    EXPECT_EQ(m.changes.origin(), origin);
    // The mix now lives in this program's own copy; the old one is gone.
    EXPECT_FALSE(fs::exists(left));
    // No time has passed on the clock since the answer, so this copy was written at once and not
    // after the usual wait. Deleting the old one therefore leaves no gap in which the mix exists
    // in memory only.
    ASSERT_TRUE(fs::exists(copyPath(m)));
    EXPECT_EQ(readRecoveryFile(copyPath(m), Locale::german()).mix.name, "Sommer");
    // Undo leads back to the empty mix of the start.
    m.Rckgngig1Click();
    EXPECT_EQ(m.mix.edt_mixname.text, "");
}

TEST_F(MainRecovery, NeinDeletesTheCopyAndLeavesTheMixAsItWas) {
    MixDocument mix;
    mix.name = "Alt";
    const std::string left = leaveCopy("mix-4242-1", mix, {}, 1797267900);
    Tfrm_main& m = startWithClock();
    ui.answers.push_back(MsgResult::No);
    m.OfferRecoveryCopies();
    EXPECT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(m.mix.edt_mixname.text, "");
    // Refusing is no edit: nothing to save and nothing to undo.
    EXPECT_FALSE(m.changes.changed());
    EXPECT_FALSE(fs::exists(left));
    // Asked once only.
    m.OfferRecoveryCopies();
    // The refused copy was deleted, so the second call finds nothing to ask about.
    EXPECT_EQ(ui.messages.size(), 1u);
}

TEST_F(MainRecovery, TheCopyOfAProgramStillRunningIsNotOffered) {
    test::FakeUi otherUi;
    // Uses the same folder as the fixture's window, so both programs keep their copies side by
    // side, and it stays alive to the end of the test.
    Tfrm_main other(otherUi, dir.folder(), Locale::german(), [] { return Date{2026, 12, 15}; });
    other.FormCreate();
    other.StringGrid1DrawCell();
    other.StringGrid1SetEditText(ColShare, 1, "5");
    std::int64_t otherNow = 0;
    other.changes.recovery().clock = [&otherNow] { return otherNow; };
    // Typed after the clock was replaced, so this change is dated 0. The tick at 10'000 ms is then
    // well past the three seconds and writes the copy.
    other.StringGrid1SetEditText(ColShare, 1, "50");
    otherNow = 10'000;
    other.RecoveryTimerTimer();
    ASSERT_TRUE(fs::exists(other.changes.recovery().store.path()));

    Tfrm_main& m = startWithClock();
    m.OfferRecoveryCopies();
    EXPECT_TRUE(ui.messages.empty());
    // Besides not being offered, the file must survive: it is the running program's only
    // protection for its mix.
    EXPECT_TRUE(fs::exists(other.changes.recovery().store.path()));
}

TEST_F(MainRecovery, AnUnreadableCopyGivesTheLoadErrorAndGoes) {
    fs::create_directories(dir.path() + kRecoveryFolder);
    // The content is not looked at before the question is asked; the failure shows only after Ja,
    // hence two messages.
    dir.write(std::string(kRecoveryFolder) + "mix-1-1.tdx", "kein XML");
    Tfrm_main& m = startWithClock();
    ui.answers.push_back(MsgResult::Yes);
    m.OfferRecoveryCopies();
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[1].text, kLoadError);
    EXPECT_FALSE(m.changes.changed());
    // Deleted although it could not be read; otherwise each start would ask about the same broken
    // file again.
    EXPECT_FALSE(fs::exists(dir.path() + kRecoveryFolder + "mix-1-1.tdx"));
}

}  // namespace
}  // namespace tz
