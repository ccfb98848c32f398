#pragma once
// The details window: the sheet of the last calculation, scrollable, with a
// "Drucken" link that prints it or, when scrolled, its print copy.
#include <string>

#include "platform/locale.h"
#include "platform/settings.h"
#include "platform/text.h"
#include "platform/ui.h"
#include "windows/sheet.h"

namespace tz {

class Tfrm_print;

class Tfrm_calc : public Window, public Sheet {
public:
    Tfrm_calc(Ui& ui, const Settings& settings, Locale locale = Locale::fromEnvironment());

    Tfrm_print* frm_print = nullptr;

    std::string Caption = tx("Berechnungsdetails");
    int Width = 808;
    int Height = 635;
    // The visible part of the sheet; the view reports its real height.
    int ClientHeight = 635;
    // Vertical scroll position in pixels, 0..scrollMax().
    int VertScrollPosition = 0;
    bool lbl_druckenHandCursor = false;
    // Below "Drucken": saves the sheet and the chart as a PDF file.
    Label lbl_pdf;
    FileDialogRequest PdfDialog{tx("PDF-Dokument (*.pdf)|*.pdf"), "pdf", "", ""};

    int scrollMax() const;

    // A shorter sheet may leave less to scroll.
    void Fill(const CalculationReport& report, int r);

    // The details window is shown: its title names the program version.
    void FormShow();
    // "Drucken": asks for a printer and prints the sheet.
    void lbl_druckenClick();
    // "Als PDF speichern…": asks for a file name and writes the sheet and the
    // chart there as a PDF; a failed write is reported and leaves no file.
    void lbl_pdfClick();
    // The pointer moves onto "Drucken": it shows a hand.
    void lbl_druckenMouseEnter();
    // One wheel notch each.
    void FormMouseWheelDown();
    void FormMouseWheelUp();
    // A scroll position set by the scroll bar itself.
    void setScrollPosition(int position);

private:
    void placePdfLink();

    Ui& ui_;
    const Settings& settings_;
    Locale locale_;
    std::string mixName_;
};

}  // namespace tz
