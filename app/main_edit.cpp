// The main window's "Bearbeiten" menu and what guards the mix: undo and redo,
// shares to 100 %, the warnings on the recipe, the question before a changed
// mix is lost, and files dropped onto the window.
#include <algorithm>
#include <exception>
#include <optional>
#include <string_view>

#include "app/main.h"
#include "mix/share_fill.h"
#include "platform/errors.h"
#include "platform/numbers.h"

namespace tz {

namespace {

constexpr const char* kAskSave = txMark("Der Mix wurde geändert. Speichern?");
constexpr const char* kDropRefused =
    txMark("Hier kann nur eine einzelne Tandorix-Mix-Datei (*.tdx) abgelegt werden.");

bool isMixFileName(const std::string& path) {
    const std::string_view ext = ".tdx";
    return path.size() >= ext.size() &&
           sameIgnoringCase(std::string_view(path).substr(path.size() - ext.size()), ext);
}

}  // namespace

Tfrm_main::MixStep::MixStep(Tfrm_main& w, std::string runKey, bool reset)
    : w_(w), runKey_(std::move(runKey)), reset_(reset), exceptions_(std::uncaught_exceptions()) {
    ++w_.mixStepDepth_;
}

Tfrm_main::MixStep::~MixStep() {
    if (--w_.mixStepDepth_ > 0) return;
    try {
        const bool changed = w_.mixHistory_.record(w_.mixState(), runKey_);
        if (changed) w_.closeConfirmed_ = false;
        // A load or clear that failed half-way has not given a mix that is saved somewhere.
        if (reset_ && std::uncaught_exceptions() == exceptions_) w_.mixHistory_.markClean();
        w_.updateMixTitle();
        w_.followMixForRecovery(changed);
    } catch (...) {
        // Without memory for the snapshot this change only cannot be undone.
    }
}

MixState Tfrm_main::mixState() const { return MixState{mixHeader(), gridRows(StringGrid1)}; }

// The one place where the header's fields meet the controls, both ways.
MixHeader Tfrm_main::mixHeader() const {
    MixHeader h;
    h.name = edt_mixname.text;
    h.datum = edt_datum.text;
    h.eier = edt_eier.text;
    h.kilo = edt_kilo.text;
    h.roll = chk_roll.checked;
    h.remarks = Memo1.lines;
    return h;
}

void Tfrm_main::showMixHeader(const MixHeader& header) {
    edt_mixname.text = header.name;
    edt_datum.text = header.datum;
    edt_eier.text = header.eier;
    edt_kilo.text = header.kilo;
    chk_roll.checked = header.roll;
    Memo1.lines = header.remarks;
}

void Tfrm_main::startMixHistory() {
    mixTitle_ = Caption;
    mixTitleKnown_ = true;
    mixHistory_.reset(mixState());
    closeConfirmed_ = false;
    followMixForRecovery(false);
}

void Tfrm_main::mixSaved() {
    // A change that reached the window without a step becomes one, so the mark fits the file.
    mixHistory_.record(mixState());
    mixHistory_.markClean();
    updateMixTitle();
    followMixForRecovery(false);
}

void Tfrm_main::updateMixTitle() {
    if (mixTitleKnown_) Caption = mixTitle_ + (mixChanged() ? "*" : "");
}

void Tfrm_main::showMixState(const MixState& state) {
    restoreGridRows(StringGrid1, state.rows);
    showMixHeader(state);
    cursor.gridRow = std::clamp(cursor.gridRow, 1, std::max(StringGrid1.rowCount() - 1, 1));
    closeConfirmed_ = false;
    updateMixTitle();
    followMixForRecovery(true);
    // Totals, box, hints and marks as if the user had typed this state.
    StringGrid1DrawCell();
}

void Tfrm_main::Rckgngig1Click() {
    if (canUndo()) showMixState(mixHistory_.undo());
}

void Tfrm_main::Wiederholen1Click() {
    if (canRedo()) showMixState(mixHistory_.redo());
}

void Tfrm_main::Auf100auffllen1Click() {
    const MixStep step(*this);
    const int row = cursor.gridRow;
    // Written as typed: the cost cell and the drawing pass follow.
    StringGrid1SetEditText(ColShare, row, fillShareTo100(StringGrid1, row, locale()));
}

void Tfrm_main::Anteileauf100skalieren1Click() {
    const MixStep step(*this);
    std::string firstError;
    for (const auto& [row, share] : scaleSharesTo100(StringGrid1, locale())) {
        StringGrid1.setCell(ColShare, row, share);
        try {
            RecomputeRowCost(row);
        } catch (const AppError& e) {
            // The row's cost cell keeps its text, as after typing; said once for all rows.
            if (firstError.empty()) firstError = e.what();
        }
    }
    StringGrid1DrawCell();
    if (!firstError.empty()) ui().message(firstError, MsgType::Error, MsgButtons::Ok);
}

void Tfrm_main::edt_mixnameChange() { const MixStep step(*this, "edt_mixname"); }

void Tfrm_main::edt_datumChange() { const MixStep step(*this, "edt_datum"); }

void Tfrm_main::edt_kiloChange() { const MixStep step(*this, "edt_kilo"); }

void Tfrm_main::Memo1Change() { const MixStep step(*this, "Memo1"); }

bool Tfrm_main::FormCloseQuery() {
    if (closeConfirmed_ || !mixChanged()) return true;
    switch (ui().message(tx(kAskSave), MsgType::Warning, MsgButtons::YesNoCancel)) {
        case MsgResult::Yes:
            SpeedButton1Click();
            // A cancelled or failed save keeps the window and its mix.
            return !mixChanged();
        case MsgResult::No:
            closeConfirmed_ = true;
            return true;
        default:
            return false;
    }
}

void Tfrm_main::FormDropFiles(const std::vector<std::string>& paths) {
    if (paths.size() != 1 || !isMixFileName(paths.front())) {
        ui().message(tx(kDropRefused), MsgType::Warning, MsgButtons::Ok);
        return;
    }
    mixFiles.OpenDialog1.fileName = paths.front();
    LoadMixFile(paths.front());
}

void Tfrm_main::updateRecipeWarnings() {
    // The index follows the picker document; it is built only when that changes.
    if (picker.revision() != usableRevision_) {
        usableShares_.build(picker.document().ingredients);
        usableRevision_ = picker.revision();
    }
    warnings_ = computeRecipeWarnings(
        StringGrid1, usableShares_, locale(),
        summary.totalsValid ? std::optional<double>(summary.totals.shareSum) : std::nullopt);
}

void Tfrm_main::editRecipe(const RecipeEdit& edit) {
    endTypingRun();
    const MixStep step(*this);
    edit(StringGrid1, [this](int row, const std::string& share) {
        StringGrid1SetEditText(ColShare, row, share);
    });
    ui_.windowChanged(*this);
}

}  // namespace tz
