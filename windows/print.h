#pragma once
// The print copy of the details sheet: laid out a little tighter and only ever
// shown for the moment of printing.
#include <string>

#include "platform/ui.h"
#include "windows/sheet.h"

namespace tz {

class Tfrm_print : public Window, public Sheet {
public:
    explicit Tfrm_print(Ui& ui);

    std::string Caption = "frm_print";
    int ClientWidth = 792;
    int ClientHeight = 597;
    // The window is only as tall as its content.
    int Height = 597;

    void Fill(const CalculationReport& report, int r);
};

}  // namespace tz
