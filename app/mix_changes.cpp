#include "app/mix_changes.h"

#include <exception>
#include <utility>

#include "platform/errors.h"
#include "platform/text.h"

namespace tz {

namespace {

constexpr const char* kRecoveryWriteFailed =
    txMark("Die Wiederherstellungskopie des Mixes kann nicht geschrieben werden.\n");

}  // namespace

MixChanges::MixChanges(const MixForm& form, std::string& caption, Ui& ui,
                       const std::string& programFolder)
    : form_(form), caption_(caption), ui_(ui), recovery_(programFolder) {}

MixChanges::Step::Step(MixChanges& changes, std::string runKey, bool reset)
    : changes_(changes),
      runKey_(std::move(runKey)),
      reset_(reset),
      exceptions_(std::uncaught_exceptions()) {
    ++changes_.stepDepth_;
}

MixChanges::Step::~Step() {
    if (--changes_.stepDepth_ > 0) return;
    try {
        const bool changed = changes_.history_.record(changes_.form_.state(), runKey_);
        if (changed) changes_.closeConfirmed_ = false;
        // A load or clear that failed half-way has not given a mix that is saved somewhere.
        if (reset_ && std::uncaught_exceptions() == exceptions_) changes_.history_.markClean();
        changes_.updateTitle();
        changes_.followForRecovery(changed);
    } catch (...) {
        // Without memory for the snapshot this change only cannot be undone.
    }
}

void MixChanges::start() {
    title_ = caption_;
    titleKnown_ = true;
    history_.reset(form_.state());
    closeConfirmed_ = false;
    followForRecovery(false);
}

void MixChanges::saved() {
    // A change that reached the window without a step becomes one, so the mark fits the file.
    history_.record(form_.state());
    history_.markClean();
    updateTitle();
    followForRecovery(false);
}

void MixChanges::shown() {
    closeConfirmed_ = false;
    updateTitle();
    followForRecovery(true);
}

void MixChanges::updateTitle() {
    if (titleKnown_) caption_ = title_ + (history_.changed() ? "*" : "");
}

void MixChanges::followForRecovery(bool changedNow) {
    if (!history_.changed()) {
        recovery_.schedule.settled();
        recovery_.store.discard();
    } else if (changedNow) {
        recovery_.schedule.changed(recovery_.clock());
    }
    recovery_.RecoveryTimer.enabled = recovery_.schedule.pending();
}

void MixChanges::writeRecoveryWhenDue() {
    if (!recovery_.schedule.due(recovery_.clock())) return;
    recovery_.schedule.settled();
    recovery_.RecoveryTimer.enabled = false;
    if (!changed()) return;
    try {
        recovery_.store.write(writeRecoveryDocument(mixDocumentOf(form_.state()), origin_));
    } catch (const AppError& e) {
        // The mix on screen is untouched; the next change tries again.
        if (recovery_.failureShown) return;
        recovery_.failureShown = true;
        ui_.message(tx(kRecoveryWriteFailed) + std::string(e.what()), MsgType::Warning,
                    MsgButtons::Ok);
    }
}

void MixChanges::writeRecoveryNow() {
    recovery_.store.write(writeRecoveryDocument(mixDocumentOf(form_.state()), origin_));
    recovery_.schedule.settled();
    recovery_.RecoveryTimer.enabled = false;
}

}  // namespace tz
