#pragma once
// The details window and its print copy with their views, over the settings of
// a fresh temporary folder, wired as the program wires them. UiT is the desktop
// (QtUi or a subclass that scripts it).
#include <QTemporaryDir>

#include <memory>

#include "platform/locale.h"
#include "platform/settings.h"
#include "windows/calc.h"
#include "windows/calc_view.h"
#include "windows/print.h"
#include "windows/print_view.h"

namespace tz::test {

template <class UiT>
class DetailsWindowsUnderTest {
public:
    explicit DetailsWindowsUnderTest(Locale locale = Locale::fromEnvironment())
        : calc(ui, settings, std::move(locale)) {
        calc.frm_print = &print;
        calcView = std::make_unique<CalcView>(calc, ui);
        printView = std::make_unique<PrintView>(print, ui);
        ui.registerView(calc, calcView.get());
        ui.registerView(print, printView.get());
    }

    QTemporaryDir dir;
    UiT ui;
    Settings settings{dir.path().toStdString() + "/"};
    Tfrm_calc calc;
    Tfrm_print print{ui};
    // Declared last, so the views go before the windows they show.
    std::unique_ptr<CalcView> calcView;
    std::unique_ptr<PrintView> printView;
};

}  // namespace tz::test
