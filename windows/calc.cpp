#include "windows/calc.h"

#include <algorithm>

#include "windows/print.h"

namespace tz {

namespace {
constexpr int kWheelStep = 20;
}

Tfrm_calc::Tfrm_calc(Ui& ui, const Settings& settings)
    : Window("frm_calc"), Sheet(ui, false), ui_(ui), settings_(settings) {}

int Tfrm_calc::scrollMax() const { return std::max(0, contentHeight() - ClientHeight); }

void Tfrm_calc::Fill(const CalculationReport& report, int r) {
    Sheet::Fill(report, r);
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
        ui_.printWindow(*frm_print);
    } else {
        ui_.printWindow(*this);
    }
}

void Tfrm_calc::lbl_druckenMouseEnter() { lbl_druckenHandCursor = true; }

void Tfrm_calc::FormMouseWheelDown() { setScrollPosition(VertScrollPosition + kWheelStep); }

void Tfrm_calc::FormMouseWheelUp() { setScrollPosition(VertScrollPosition - kWheelStep); }

void Tfrm_calc::setScrollPosition(int position) {
    VertScrollPosition = std::clamp(position, 0, scrollMax());
}

}  // namespace tz
