#include "app/main.h"

#include <utility>

#include "database/edit.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "windows/over.h"

namespace tz {

namespace {

constexpr int kScaleDesignTop = 581;
constexpr int kTipsOut = -40;

std::string historyKey(int slot) { return "datei" + std::to_string(slot); }

}  // namespace

int slideStep(int top, const SlideState& slide) {
    const double t = top;
    const double v = slide.value;
    if (slide.open) {
        return static_cast<int>(roundHalfEven(0.1 * (v - t)) + roundHalfEven(0.8 * t));
    }
    return static_cast<int>(roundHalfEven(0.8 * t) + roundHalfEven(0.1 * (t + v)));
}

Tfrm_main::Tfrm_main(Ui& ui, std::string programFolder, Locale locale, Clock today)
    : Window("frm_main"),
      ui_(ui),
      programFolder_(std::move(programFolder)),
      locale_(std::move(locale)),
      today_(std::move(today)),
      settings_(programFolder_ + "options.ini") {}

std::string Tfrm_main::todayText() const { return formatShortDate(today_(), locale_); }

void Tfrm_main::FormCreate() {
    TipIndex = 1;
    setTipsSlide(kTipsOut);

    StringGrid1.writeHeader();
    StringGrid1.setCell(ColId, 1, "1");

    gridCol = ColPrice;
    gridRow = 1;
    edt_datum.text = todayText();

    Caption = kProgramTitle + settings_.readString("version", "ver", "");

    historyflag = false;
    RebuildHistoryMenu();

    scaleSlide.value = pnl_scaleTop;
    SelectedRowNumber = 0;

    pickerDocument = DatabaseContents{};

    const std::string datei = settings_.readString("datenbank", "datei", "");
    dbfiles = resolvePath(programFolder_, datei);
    if (!fileExists(dbfiles)) {
        dbfiles = programFolder_ + "Datenbank/" + fileNamePart(datei);
    }
    if (!fileExists(dbfiles)) {
        return;
    }
    try {
        pickerDocument = LoadDatabaseFile(dbfiles);
    } catch (const std::exception&) {
        // Whatever stops the read (running out of memory included) leaves the
        // program running without a database.
        pickerDocument = DatabaseContents{};
        ui_.message(kLoadError, MsgType::Error, MsgButtons::Ok);
        return;
    }
    fillPicker();
    ComboBox1Text = "Alle";
    StatusBar1[1] = "Datenbankdatei \"" + fileNamePart(datei) + "\" erfolgreich geladen !";
}

void Tfrm_main::fillPicker() {
    StatusBar1[0] = "Datensätze: " + std::to_string(pickerDocument.records.size());
    ComboBox1Items.assign(1, "Alle");
    ComboBox1Items.insert(ComboBox1Items.end(), pickerDocument.groups.begin(),
                          pickerDocument.groups.end());
    ListView1Rows = pickerDocument.records;
}

void Tfrm_main::RebuildHistoryMenu() {
    historyItems.clear();
    for (int slot = 1; slot <= 10; ++slot) {
        const std::string path = settings_.readString("history", historyKey(slot), "leer");
        if (path == "leer") {
            break;
        }
        historyItems.push_back(MenuItem{fileNamePart(path), slot});
    }
}

void Tfrm_main::Beenden1Click() {
    closed = true;
    ui_.closeWindow(*this);
}

void Tfrm_main::ber1Click() {
    if (frm_over != nullptr) {
        ui_.showModal(*frm_over);
    }
}

void Tfrm_main::Optionen1Click() {
    // The options window arrives with its own work; until then the menu item is inert.
}

void Tfrm_main::Historylschen1Click() {
    if (ui_.message("Möchten sie wirklich die History löschen?", MsgType::Warning,
                    MsgButtons::YesNo) != MsgResult::Yes) {
        return;
    }
    for (int slot = 1; slot <= 10; ++slot) {
        settings_.writeString("history", historyKey(slot), "leer");
    }
    if (ui_.message("Das Programm muss neu gestartet werden.", MsgType::Information,
                    MsgButtons::Ok) != MsgResult::Ok) {
        return;
    }
    ui_.startNewInstance();
    Beenden1Click();
}

void Tfrm_main::Button2Click() {
    setScaleSlide(true, kScaleDesignTop);
    if (!fileExists(dbfiles)) {
        return;
    }
    bool reload = false;
    if (settings_.readString("datenbank", "reload", "0") == "1") {
        dbfiles = settings_.readString("datenbank", "datei", "");
        reload = true;
    }
    if (frm_db != nullptr && reload) {
        frm_db->lstchange = true;
    }
    if (settings_.readString("options", "tips", "0") == "-1") {
        pnl_tipsVisible = true;
    }
    const bool pending = frm_db != nullptr ? frm_db->lstchange : reload;
    if (!pending) {
        return;
    }
    DatabaseContents loaded;
    try {
        try {
            loaded = LoadDatabaseFile(dbfiles);
        } catch (const WrongRootError&) {
            // The reload request is spent once the file has been parsed.
            settings_.writeString("datenbank", "reload", "0");
            throw;
        }
    } catch (const DatabaseLoadError&) {
        ui_.message(kLoadError, MsgType::Error, MsgButtons::Ok);
        return;
    }
    settings_.writeString("datenbank", "reload", "0");
    pickerDocument = std::move(loaded);
    fillPicker();
    ui_.processEvents();
    if (frm_db != nullptr) {
        frm_db->lstchange = false;
    }
    ComboBox1Text = "Alle";
    // Until the editor has been shown it names no file; the one just read is meant.
    const std::string editorFile =
        frm_db != nullptr && !frm_db->dbfiles.empty() ? frm_db->dbfiles : dbfiles;
    StatusBar1[1] = "Datenbankdatei \"" + fileNamePart(editorFile) + "\" erfolgreich geladen !";
}

void Tfrm_main::Button3Click() { setScaleSlide(false, 583); }

void Tfrm_main::setScaleSlide(bool open, int value) {
    scaleSlide = SlideState{open, value};
    updateTimer1();
}

void Tfrm_main::setTipsSlide(int value) {
    tipsSlide = SlideState{false, value};
    updateTimer1();
}

void Tfrm_main::updateTimer1() {
    // Sleep while both panels rest; any change of where they go wakes the animation.
    Timer1.enabled = slideStep(pnl_scaleTop, scaleSlide) != pnl_scaleTop ||
                     slideStep(pnl_tipsTop, tipsSlide) != pnl_tipsTop;
}

void Tfrm_main::Timer1Timer() {
    pnl_scaleTop = slideStep(pnl_scaleTop, scaleSlide);
    pnl_tipsTop = slideStep(pnl_tipsTop, tipsSlide);
    // Pending events run between ticks in the view's own event loop.
    updateTimer1();
}

bool Tfrm_main::timer2Active() const {
    if (!Timer2.enabled) {
        return false;
    }
    for (int slot = 1; slot <= 4; ++slot) {
        if (!TipTexts[static_cast<std::size_t>(slot)].empty()) {
            return true;
        }
    }
    return false;
}

void Tfrm_main::Timer2Timer() {
    if (TipIndex > 4) {
        TipIndex = 1;
        return;
    }
    const std::string& text = TipTexts[static_cast<std::size_t>(TipIndex)];
    if (!text.empty()) {
        lbl_tips = text;
        Timer2.enabled = false;
        Timer3.enabled = true;
    }
    ++TipIndex;
}

void Tfrm_main::Timer3Timer() {
    Timer2.enabled = true;
    Timer3.enabled = false;
    lbl_tips.clear();
}

}  // namespace tz
