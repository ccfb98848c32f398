// The main window's mix files and recent files: saving, loading, the
// "Zuletzt geöffnet" submenu and "History löschen".
#include <algorithm>
#include <optional>
#include <string>

#include "app/main.h"
#include "mix/mix_file.h"
#include "mix/recent_files.h"
#include "platform/changed_file.h"
#include "platform/files.h"

namespace tz {

namespace {

MixDocument mixFromWindow(const Tfrm_main& w) {
    MixDocument mix{w.mixHeader(), {}};
    // Every row, the empty input row included.
    for (int r = 1; r < w.StringGrid1.rowCount(); ++r) mix.rows.push_back(w.StringGrid1.row(r));
    return mix;
}

// Each remark ends a line; a line break inside one starts another line, as in the memo.
std::vector<std::string> memoLines(const std::vector<std::string>& remarks) {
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

bool hasContent(const RecipeRow& row) {
    return std::any_of(row.cells.begin() + 1, row.cells.end(),
                       [](const std::string& c) { return !c.empty(); });
}

}  // namespace

void Tfrm_main::SpeedButton1Click() {
    const std::string bytes = writeMixDocument(mixFromWindow(*this));
    // A file another program changed since it was loaded or saved here is not replaced unasked.
    const std::optional<std::string> chosen = chooseSavePath(ui_, mixFiles.SaveDialog1, mixOrigin_);
    if (!chosen) return;
    const std::string& path = *chosen;
    mixFiles.SaveDialog1.fileName = path;
    try {
        writeFileAtomic(path, bytes);
    } catch (const AppError& e) {
        throw FileWriteError(tx("Der Mix wurde nicht gespeichert.\n") + std::string(e.what()));
    }
    noteMixFile(path);
    mixSaved();
    try {
        PushRecentFile(path);
    } catch (const FileWriteError&) {
        // The mix is safe on disk; only the list of recent files stays as it was.
    }
    ui_.message(txFill(tx("Datei %1 wurde erfolgreich gespeichert!"), {fileNamePart(path)}),
                MsgType::Information, MsgButtons::Ok);
}

void Tfrm_main::SpeedButton2Click() { Button7Click(); }

void Tfrm_main::ffnen1Click() { Button7Click(); }

void Tfrm_main::Button7Click() {
    if (mixFiles.historyflag) {
        mixFiles.historyflag = false;
        LoadMixFile(mixFiles.OpenDialog1.fileName);
        return;
    }
    const std::optional<std::string> chosen = ui_.openFileDialog(mixFiles.OpenDialog1);
    if (!chosen) return;
    mixFiles.OpenDialog1.fileName = *chosen;
    LoadMixFile(*chosen);
}

void Tfrm_main::LoadMixFile(const std::string& path) {
    XmlDocument doc;
    try {
        doc = parseMixFile(path);
    } catch (const AppError&) {
        throw MixLoadError();
    }
    // The whole file is read and checked before the window is touched, so a bad
    // file never costs the user the mix on screen.
    const MixDocument mix = readMixDocument(doc, locale_);
    if (!FormCloseQuery()) return;

    const MixStep step(*this, {}, true);
    Button9Click();
    MixHeader header = mix;
    header.remarks = memoLines(mix.remarks);
    showMixHeader(header);
    edt_eierChange();

    // Rows after the last one with content are empty; the grid keeps one such row for input.
    const auto last = std::find_if(mix.rows.rbegin(), mix.rows.rend(), hasContent);
    const int filled = static_cast<int>(mix.rows.rend() - last);
    for (int r = 1; r <= filled + 1; ++r) {
        const RecipeRow& row =
            r <= filled ? mix.rows[static_cast<std::size_t>(r - 1)] : RecipeRow{};
        for (int c = ColShare; c < RecipeRow::kColumns; ++c) {
            StringGrid1.setCell(c, r, row.cells[static_cast<std::size_t>(c)]);
        }
    }
    StringGrid1.setRowCount(filled + 2);
    StringGrid1.renumberRows();
    // A stored cost is only what share and price gave when it was saved: they
    // decide it, as when typed. A cell that does not convert is the pass's to report.
    for (int r = 1; r <= filled; ++r) {
        try {
            RecomputeRowCost(r);
        } catch (const AppError&) {
        }
    }
    StringGrid1DrawCell();

    // Only a mix on screen enters the history.
    try {
        PushRecentFile(path);
    } catch (const FileWriteError&) {
        // The mix is on screen; only the list of recent files stays as it was.
    }
    if (settings_.tipsPanelOn()) panels.pnl_tipsVisible = true;
    noteMixFile(path);
}

void Tfrm_main::PushRecentFile(const std::string& path) {
    RecentFilesList(settings_).push(path);
    mixFiles.historyflag = false;
    RebuildHistoryMenu();
}

void Tfrm_main::RebuildHistoryMenu() {
    mixFiles.historyItems = RecentFilesList(settings_).menuItems();
}

void Tfrm_main::OnHistoryItemClick(int slot) {
    // The slot as stored now, not the caption: the list may have changed since.
    const std::string path = RecentFilesList(settings_).slot(slot);
    if (path == RecentFilesList::kEmpty) return;
    mixFiles.OpenDialog1.fileName = path;
    mixFiles.historyflag = true;
    Button7Click();
}

void Tfrm_main::Historylschen1Click() {
    if (ui_.message(tx("Möchten sie wirklich die History löschen?"), MsgType::Warning,
                    MsgButtons::YesNo) != MsgResult::Yes) {
        return;
    }
    RecentFilesList(settings_).clear();
    if (ui_.message(tx("Das Programm muss neu gestartet werden."), MsgType::Information,
                    MsgButtons::Ok) != MsgResult::Ok) {
        return;
    }
    if (!FormCloseQuery()) return;
    ui_.startNewInstance();
    Beenden1Click();
}

}  // namespace tz
