// The main window's crash recovery: the copy of the unsaved mix written a few
// seconds after the last change, and the question at start about a copy that a
// program left behind when it did not end normally.
#include <string>

#include "app/main.h"
#include "database/database_file.h"

namespace tz {

namespace {

constexpr const char* kRecoveryWriteFailed =
    txMark("Die Wiederherstellungskopie des Mixes kann nicht geschrieben werden.\n");

std::string recoveryQuestion(const std::string& when) {
    return txFill(tx("Ein nicht gespeicherter Mix wurde gefunden (zuletzt geändert am %1). "
                     "Wiederherstellen?"),
                  {when});
}

}  // namespace

void Tfrm_main::followMixForRecovery(bool changedNow) {
    if (!mixChanged()) {
        recovery_.schedule.settled();
        recovery_.store.discard();
    } else if (changedNow) {
        recovery_.schedule.changed(recovery_.clock());
    }
    recovery_.RecoveryTimer.enabled = recovery_.schedule.pending();
}

void Tfrm_main::RecoveryTimerTimer() {
    if (!recovery_.schedule.due(recovery_.clock())) return;
    recovery_.schedule.settled();
    recovery_.RecoveryTimer.enabled = false;
    if (!mixChanged()) return;
    try {
        recovery_.store.write(writeRecoveryDocument(mixDocumentOf(mixState()), mixOrigin_));
    } catch (const AppError& e) {
        // The mix on screen is untouched; the next change tries again.
        if (recovery_.failureShown) return;
        recovery_.failureShown = true;
        ui_.message(tx(kRecoveryWriteFailed) + std::string(e.what()), MsgType::Warning,
                    MsgButtons::Ok);
    }
}

void Tfrm_main::OfferRecoveryCopies() {
    for (LeftRecoveryCopy& copy : recovery_.store.leftBehind()) {
        const std::string when = formatShortDateTime(copy.modifiedSeconds(), locale_);
        if (ui_.message(recoveryQuestion(when), MsgType::Warning, MsgButtons::YesNo) !=
            MsgResult::Yes) {
            copy.remove();
            continue;
        }
        RecoveredMix recovered;
        try {
            recovered = readRecoveryFile(copy.path(), locale_);
        } catch (const AppError& error) {
            copy.remove();
            reportError(ui_, error);
            continue;
        }
        restoreRecoveredMix(recovered);
        // This program's own copy first: the old one goes only once the mix is safe again.
        recovery_.store.write(writeRecoveryDocument(mixDocumentOf(mixState()), mixOrigin_));
        recovery_.schedule.settled();
        recovery_.RecoveryTimer.enabled = false;
        copy.remove();
        // One mix is shown at a time: further copies wait for the next start.
        return;
    }
}

void Tfrm_main::restoreRecoveredMix(const RecoveredMix& recovered) {
    endTypingRun();
    {
        // A change as if typed: the title shows it unsaved, undo leads back.
        const MixStep step(*this);
        showMixState(mixStateOf(recovered.mix));
    }
    mixOrigin_ = recovered.origin;
    mixFiles.OpenDialog1.fileName = recovered.origin.path;
    mixFiles.SaveDialog1.fileName = recovered.origin.path;
}

void Tfrm_main::noteMixFile(const std::string& path) { mixOrigin_ = KnownFile::of(path); }

}  // namespace tz
