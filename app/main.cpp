#include "app/main.h"

#include <utility>

#include "database/database_file.h"
#include "database/edit.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "windows/over.h"

namespace tz {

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
      settings_(programFolder_),
      recovery_(programFolder_) {}

std::string Tfrm_main::todayText() const { return formatShortDate(today_(), locale_); }

void Tfrm_main::FormCreate() {
    summary.TipIndex = 1;
    setTipsSlide(kTipsOut);

    StringGrid1.writeHeader();
    StringGrid1.setCell(ColId, 1, "1");

    cursor.gridCol = ColPrice;
    cursor.gridRow = 1;
    edt_datum.text = todayText();

    Caption = kProgramTitle + settings_.version();
    startMixHistory();

    mixFiles.historyflag = false;
    RebuildHistoryMenu();

    panels.scaleSlide.value = panels.pnl_scaleTop;
    cursor.SelectedRowNumber = 0;

    picker.fill(PickerDocument{});

    const std::string dbfiles = settings_.resolveCurrentDatabase();
    if (!fileExists(dbfiles)) {
        return;
    }
    const std::optional<PickerSource> source = pickerSourceOf(dbfiles);
    PickerDocument document;
    try {
        document = LoadPickerDocument(dbfiles);
    } catch (const std::exception&) {
        // Whatever stops the read (running out of memory included) leaves the
        // program running without a database, and is a load error to the user.
        reportError(ui_, DatabaseLoadError());
        return;
    }
    fillPicker(std::move(document), source);
    picker.ComboBox1Text = tx(kAllGroups);
    StatusBar1[1] =
        txFill(tx("Datenbankdatei \"%1\" erfolgreich geladen !"), {fileNamePart(dbfiles)});
}

void Tfrm_main::Beenden1Click() {
    if (!FormCloseQuery()) return;
    closed = true;
    ui_.closeWindow(*this);
}

void Tfrm_main::ber1Click() {
    if (frm_over != nullptr) {
        ui_.showModal(*frm_over);
    }
}

void Tfrm_main::setScaleSlide(bool open, int value) {
    panels.scaleSlide = SlideState{open, value};
    updateTimer1();
}

void Tfrm_main::setTipsSlide(int value) {
    panels.tipsSlide = SlideState{false, value};
    updateTimer1();
}

void Tfrm_main::updateTimer1() {
    // Sleep while both panels rest; any change of where they go wakes the animation.
    panels.Timer1.enabled =
        slideStep(panels.pnl_scaleTop, panels.scaleSlide) != panels.pnl_scaleTop ||
        slideStep(panels.pnl_tipsTop, panels.tipsSlide) != panels.pnl_tipsTop;
}

void Tfrm_main::Timer1Timer() {
    panels.pnl_scaleTop = slideStep(panels.pnl_scaleTop, panels.scaleSlide);
    panels.pnl_tipsTop = slideStep(panels.pnl_tipsTop, panels.tipsSlide);
    // Pending events run between ticks in the view's own event loop.
    updateTimer1();
}

bool Tfrm_main::timer2Active() const {
    if (!panels.Timer2.enabled) {
        return false;
    }
    for (int slot = 1; slot <= kNutrientCount; ++slot) {
        if (!summary.TipTexts[static_cast<std::size_t>(slot)].empty()) {
            return true;
        }
    }
    return false;
}

void Tfrm_main::Timer2Timer() {
    if (summary.TipIndex > kNutrientCount) {
        summary.TipIndex = 1;
        return;
    }
    const std::string& text = summary.TipTexts[static_cast<std::size_t>(summary.TipIndex)];
    if (!text.empty()) {
        panels.lbl_tips = text;
        panels.Timer2.enabled = false;
        panels.Timer3.enabled = true;
    }
    ++summary.TipIndex;
}

void Tfrm_main::Timer3Timer() {
    panels.Timer2.enabled = true;
    panels.Timer3.enabled = false;
    panels.lbl_tips.clear();
}

}  // namespace tz
