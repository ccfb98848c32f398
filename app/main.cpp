/*
 * Builds the main window's parts on the shared settings, starts them in a fixed order, and closes
 * or restarts only once the question about a changed mix lets it.
 */
#include "app/main.h"

#include <utility>

namespace tz {

// settings_ reads the member programFolder_, because the parameter has already been moved from.
Tfrm_main::Tfrm_main(Ui& ui, std::string programFolder, Locale locale, Clock today)
    : Window("frm_main"),
      ui_(ui),
      programFolder_(std::move(programFolder)),
      locale_(std::move(locale)),
      settings_(programFolder_),
      editing(*this, mix, summary, panels, changes, picker, settings_, locale_, ui_,
              std::move(today)) {}

void Tfrm_main::FormCreate() {
    summary.TipIndex = 1;
    panels.setTipsSlide(kTipsOut);
    editing.start();

    // changes holds Caption by reference, so the full title with the version is set before it
    // starts.
    Caption = kProgramTitle + settings_.version();
    changes.start();

    mixFiles.historyflag = false;
    mixFiles.rebuildHistoryMenu();

    panels.scaleSlide.value = panels.pnl_scaleTop;
    mix.cursor.SelectedRowNumber = 0;

    pickerLink.loadAtStart();
}

void Tfrm_main::Beenden1Click() {
    if (!FormCloseQuery()) return;
    closed = true;
    ui_.closeWindow(*this);
}

void Tfrm_main::restart() {
    // Asked before the new instance starts, so a user who stays gets no second program.
    if (!FormCloseQuery()) return;
    ui_.startNewInstance();
    Beenden1Click();
}

void Tfrm_main::afterSettings(AfterSettings after) {
    switch (after) {
        case AfterSettings::Restart:
            restart();
            break;
        case AfterSettings::Redraw:
            // The drawing pass reads the thresholds and the tips switch again.
            editing.draw();
            break;
        case AfterSettings::Nothing:
            break;
    }
}

}  // namespace tz
