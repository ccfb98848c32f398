#include "windows/print.h"

namespace tz {

Tfrm_print::Tfrm_print(Ui& ui) : Window("frm_print"), Sheet(ui, true) {}

void Tfrm_print::Fill(const CalculationReport& report, int r) {
    Sheet::Fill(report, r);
    // 9. As tall as the sheet, spacer included.
    Height = lbl_unten.top + 20;
}

}  // namespace tz
