#include "app/mix_files.h"

#include <optional>
#include <string_view>

#include "mix/mix_file.h"
#include "mix/recent_files.h"
#include "mix/recipe_csv.h"
#include "platform/changed_file.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/text.h"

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

// Each remark ends a line; a line break inside one starts another line, as in the memo.
std::vector<std::string> remarkLines(const std::vector<std::string>& remarks) {
    std::vector<std::string> lines;
    for (const std::string& remark : remarks) {
        std::string::size_type start = 0;
        for (;;) {
            const auto brk = remark.find_first_of("\r\n", start);
            lines.push_back(
                remark.substr(start, brk == std::string::npos ? std::string::npos : brk - start));
            if (brk == std::string::npos) break;
            start = brk + (remark.compare(brk, 2, "\r\n") == 0 ? 2 : 1);
        }
    }
    return lines;
}

std::string recoveryQuestion(const std::string& when) {
    return txFill(tx("Ein nicht gespeicherter Mix wurde gefunden (zuletzt geändert am %1). "
                     "Wiederherstellen?"),
                  {when});
}

}  // namespace

MixFiles::MixFiles(MixForm& form, RecipeEditing& editing, MixChanges& changes, SlidePanels& panels,
                   Settings& settings, const Locale& locale, Ui& ui)
    : form_(form),
      editing_(editing),
      changes_(changes),
      panels_(panels),
      settings_(settings),
      locale_(locale),
      ui_(ui) {}

void MixFiles::save() {
    const std::string bytes = writeMixDocument(form_.document());
    // A file another program changed since it was loaded or saved here is not replaced unasked.
    const std::optional<std::string> chosen = chooseSavePath(ui_, SaveDialog1, changes_.origin());
    if (!chosen) return;
    const std::string& path = *chosen;
    SaveDialog1.fileName = path;
    try {
        writeFileAtomic(path, bytes);
    } catch (const AppError& e) {
        throw FileWriteError(tx("Der Mix wurde nicht gespeichert.\n") + std::string(e.what()));
    }
    changes_.noteFile(path);
    changes_.saved();
    try {
        pushRecent(path);
    } catch (const FileWriteError&) {
        // The mix is safe on disk; only the list of recent files stays as it was.
    }
    ui_.message(txFill(tx("Datei %1 wurde erfolgreich gespeichert!"), {fileNamePart(path)}),
                MsgType::Information, MsgButtons::Ok);
}

void MixFiles::open() {
    if (historyflag) {
        historyflag = false;
        load(OpenDialog1.fileName);
        return;
    }
    const std::optional<std::string> chosen = ui_.openFileDialog(OpenDialog1);
    if (!chosen) return;
    OpenDialog1.fileName = *chosen;
    load(*chosen);
}

void MixFiles::load(const std::string& path) {
    XmlDocument doc;
    try {
        doc = parseMixFile(path);
    } catch (const AppError&) {
        throw MixLoadError();
    }
    // The whole file is read and checked before the window is touched, so a bad
    // file never costs the user the mix on screen.
    const MixDocument mix = readMixDocument(doc, locale_);
    if (!closeQuery()) return;

    const MixChanges::Step step(changes_, {}, true);
    editing_.clearAll();
    MixHeader header = mix;
    header.remarks = remarkLines(mix.remarks);
    form_.showHeader(header);
    editing_.eggsChanged();

    // Rows after the last one with content are empty; the grid keeps one such row for input.
    form_.showRows(mix.rows);
    // A stored cost is only what share and price gave when it was saved: they
    // decide it, as when typed. A cell that does not convert is the pass's to report.
    for (int r = 1; r < form_.StringGrid1.rowCount() - 1; ++r) {
        try {
            editing_.recomputeRowCost(r);
        } catch (const AppError&) {
        }
    }
    editing_.draw();

    // Only a mix on screen enters the history.
    try {
        pushRecent(path);
    } catch (const FileWriteError&) {
        // The mix is on screen; only the list of recent files stays as it was.
    }
    if (settings_.tipsPanelOn()) panels_.pnl_tipsVisible = true;
    changes_.noteFile(path);
}

bool MixFiles::closeQuery() {
    if (changes_.closeConfirmed() || !changes_.changed()) return true;
    switch (ui_.message(tx(kAskSave), MsgType::Warning, MsgButtons::YesNoCancel)) {
        case MsgResult::Yes:
            save();
            // A cancelled or failed save keeps the window and its mix.
            return !changes_.changed();
        case MsgResult::No:
            changes_.confirmClose();
            return true;
        default:
            return false;
    }
}

void MixFiles::dropFiles(const std::vector<std::string>& paths) {
    if (paths.size() != 1 || !isMixFileName(paths.front())) {
        ui_.message(tx(kDropRefused), MsgType::Warning, MsgButtons::Ok);
        return;
    }
    OpenDialog1.fileName = paths.front();
    load(paths.front());
}

void MixFiles::pushRecent(const std::string& path) {
    RecentFilesList(settings_).push(path);
    historyflag = false;
    rebuildHistoryMenu();
}

void MixFiles::rebuildHistoryMenu() { historyItems = RecentFilesList(settings_).menuItems(); }

void MixFiles::openRecent(int slot) {
    // The slot as stored now, not the caption: the list may have changed since.
    const std::string path = RecentFilesList(settings_).slot(slot);
    if (path == RecentFilesList::kEmpty) return;
    OpenDialog1.fileName = path;
    historyflag = true;
    open();
}

bool MixFiles::clearHistory() {
    if (ui_.message(tx("Möchten sie wirklich die History löschen?"), MsgType::Warning,
                    MsgButtons::YesNo) != MsgResult::Yes) {
        return false;
    }
    RecentFilesList(settings_).clear();
    return ui_.message(tx("Das Programm muss neu gestartet werden."), MsgType::Information,
                       MsgButtons::Ok) == MsgResult::Ok;
}

void MixFiles::offerRecoveryCopies() {
    for (LeftRecoveryCopy& copy : changes_.recovery().store.leftBehind()) {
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
        restoreRecovered(recovered);
        // This program's own copy first: the old one goes only once the mix is safe again.
        changes_.writeRecoveryNow();
        copy.remove();
        // One mix is shown at a time: further copies wait for the next start.
        return;
    }
}

void MixFiles::restoreRecovered(const RecoveredMix& recovered) {
    changes_.endRun();
    {
        // A change as if typed: the title shows it unsaved, undo leads back.
        const MixChanges::Step step(changes_);
        editing_.showState(mixStateOf(recovered.mix));
    }
    changes_.setOrigin(recovered.origin);
    OpenDialog1.fileName = recovered.origin.path;
    SaveDialog1.fileName = recovered.origin.path;
}

void MixFiles::exportCsv() {
    // Pending redraws keep the totals current.
    ui_.processEvents();
    // Built whole before the dialog, so a bad number asks for no file.
    const std::string csv = recipeToCsv(editing_.inputs(), locale_);

    FileDialogRequest request{tx("CSV-Datei (*.csv)|*.csv"), "csv", SaveDialog1.initialDir,
                              fileNameFor(form_.edt_mixname.text, "Mix", "csv")};
    const std::optional<std::string> path = ui_.saveFileDialog(request);
    if (!path) return;
    writeFileAtomic(*path, csv);
    ui_.message(txFill(tx("Datei %1 wurde erfolgreich exportiert!"), {fileNamePart(*path)}),
                MsgType::Information, MsgButtons::Ok);
}

}  // namespace tz
