#pragma once
// What follows every change of the mix on the main window: the undo history,
// the "*" in the title, the file the mix came from, and the recovery copy of a
// mix with unsaved changes.
#include <cstdint>
#include <functional>
#include <string>

#include "app/mix_form.h"
#include "mix/mix_history.h"
#include "mix/mix_recovery.h"
#include "platform/controls.h"
#include "platform/ui.h"

namespace tz {

// The recovery copy of the unsaved mix: its file, when it is due, and the
// timer that looks every second while a write is pending.
struct MixRecoveryCopy {
    explicit MixRecoveryCopy(const std::string& programFolder)
        : store(programFolder + kRecoveryFolder) {}
    RecoveryStore store;
    RecoverySchedule schedule;
    Timer RecoveryTimer{false, 1000};
    // Milliseconds of a steady clock; tests step it by hand.
    std::function<std::int64_t()> clock = steadyMilliseconds;
    // A copy that cannot be written is said once, not every few seconds.
    bool failureShown = false;
};

class MixChanges {
public:
    // caption: the window title, which shows "*" while the mix has unsaved changes.
    MixChanges(const MixForm& form, std::string& caption, Ui& ui, const std::string& programFolder);

    // Put at the top of a handler that changes the mix: when the outermost one
    // ends, the mix is recorded as one undo step (steps with the same run key
    // in a row are one). A reset (loading, "Alles löschen") counts as unchanged.
    class Step {
    public:
        explicit Step(MixChanges& changes, std::string runKey = {}, bool reset = false);
        ~Step();
        Step(const Step&) = delete;
        Step& operator=(const Step&) = delete;

    private:
        MixChanges& changes_;
        std::string runKey_;
        bool reset_;
        int exceptions_;
    };

    // Start-up: the mix shown now is the unchanged start of the history, under the title shown now.
    void start();
    // After a save: the mix on disk is the one shown.
    void saved();
    // A state from the history or a recovery copy is on screen.
    void shown();
    // Selecting a cell ends a run of keystrokes.
    void endRun() { history_.endRun(); }

    bool canUndo() const { return history_.canUndo(); }
    bool canRedo() const { return history_.canRedo(); }
    const MixState& undo() { return history_.undo(); }
    const MixState& redo() { return history_.redo(); }
    // The mix differs from what was last loaded, saved or cleared.
    bool changed() const { return history_.changed(form_.state()); }
    const MixHistory& history() const { return history_; }

    // "Nein" to the save question lets the close that asked go on without asking again.
    bool closeConfirmed() const { return closeConfirmed_; }
    // "Nein" to "Der Mix wurde geändert. Speichern?": the close goes on without the mix.
    void confirmClose() { closeConfirmed_ = true; }

    // The mix file the mix on screen was last loaded from or saved to, as it was then.
    const RecoveryOrigin& origin() const { return origin_; }
    void setOrigin(RecoveryOrigin origin) { origin_ = std::move(origin); }
    // A mix file loaded or saved: remembered with its stamp.
    void noteFile(const std::string& path) { origin_ = KnownFile::of(path); }

    MixRecoveryCopy& recovery() { return recovery_; }
    // Every second while a recovery copy is pending: writes it once it is due.
    void writeRecoveryWhenDue();
    // The copy of the mix on screen, written now (a recovered mix is safe again before its old copy
    // goes).
    void writeRecoveryNow();

private:
    // Both run right after the history took or showed the mix on screen, so its
    // current state stands for the window's: no second snapshot per keystroke.
    void updateTitle();
    // After every change of the mix, undo and save: schedules the recovery copy
    // while the mix has unsaved changes, removes it once it has none.
    void followForRecovery(bool changedNow);

    const MixForm& form_;
    std::string& caption_;
    Ui& ui_;
    MixHistory history_;
    int stepDepth_ = 0;
    bool closeConfirmed_ = false;
    std::string title_;
    bool titleKnown_ = false;
    RecoveryOrigin origin_;
    MixRecoveryCopy recovery_;
};

}  // namespace tz
