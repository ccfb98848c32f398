/*
 * Keeps the state of the details window and carries out its actions, leaving dialogs, printing and
 * PDF writing to Ui. Fill refreshes the sheet, the link's place, the mix name and the chart for a
 * new calculation; the print and PDF handlers then work from that state. Wheel steps and outside
 * scroll requests all end in setScrollPosition, which keeps the position in range.
 */
#include "windows/calc.h"

#include <algorithm>

#include "mix/recipe_csv.h"
#include "windows/print.h"

namespace tz {

namespace {
constexpr int kWheelStep = 20;
}

Tfrm_calc::Tfrm_calc(Ui& ui, const Settings& settings, Locale locale)
    : Window("frm_calc"),
      Sheet(ui, false),
      ui_(ui),
      settings_(settings),
      locale_(std::move(locale)) {
    setCaption(lbl_pdf, tx("Als PDF speichern…"));
    placePdfLink();
}

void Tfrm_calc::placePdfLink() {
    // Right-aligned under "Drucken", in the column left of the rule.
    lbl_pdf.left = lbl_drucken.left + lbl_drucken.width - lbl_pdf.width;
    lbl_pdf.top = lbl_drucken.top + 18;
    lbl_pdf.height = kLabelHeight;
}

// A sheet 900 high in a client area of 635 gives 265; one that fits gives 0, so the clamp in
// setScrollPosition has a valid range.
int Tfrm_calc::scrollMax() const { return std::max(0, contentHeight() - ClientHeight); }

void Tfrm_calc::Fill(const CalculationReport& report, int r) {
    Sheet::Fill(report, r);
    placePdfLink();
    mixName_ = mixNameOf(report);
    // The thresholds the hints use, read as the hints read them.
    NutrientThresholds thresholds;
    for (int k = 0; k < kNutrientCount; ++k)
        thresholds[static_cast<std::size_t>(k)] = settings_.hintThreshold(static_cast<Nutrient>(k));
    chart = buildMixChart(report, thresholds, locale_);
    setScrollPosition(VertScrollPosition);
}

void Tfrm_calc::FormShow() {
    setCaption(Label1, "Tandorix-Zorezorire v" + settings_.version(), true);
}

void Tfrm_calc::lbl_druckenClick() {
    if (!ui_.printerDialog()) return;
    // Scrolled past the title, the window's image would miss the top of the
    // sheet: the print copy holds the whole sheet.
    if (Label1.top - VertScrollPosition < 0 && frm_print != nullptr) {
        // The print copy holds a chart of its own, so it takes over the current one before it is
        // printed.
        frm_print->chart = chart;
        ui_.printWindow(*frm_print);
    } else {
        ui_.printWindow(*this);
    }
}

void Tfrm_calc::lbl_pdfClick() {
    FileDialogRequest request = PdfDialog;
    request.fileName = fileNameFor(mixName_, tx("Mix"), "pdf");
    const std::optional<std::string> path = ui_.saveFileDialog(request);
    if (!path) return;
    // The next dialog starts in the folder just used: "/a/b/mix.pdf" leaves "/a/b/". Without a
    // slash npos + 1 wraps to 0 and the folder becomes empty.
    PdfDialog.initialDir = path->substr(0, path->find_last_of('/') + 1);
    ui_.saveWindowPdf(*this, *path);
}

void Tfrm_calc::lbl_druckenMouseEnter() { lbl_druckenHandCursor = true; }

void Tfrm_calc::FormMouseWheelDown() { setScrollPosition(VertScrollPosition + kWheelStep); }

void Tfrm_calc::FormMouseWheelUp() { setScrollPosition(VertScrollPosition - kWheelStep); }

void Tfrm_calc::setScrollPosition(int position) {
    VertScrollPosition = std::clamp(position, 0, scrollMax());
}

}  // namespace tz
