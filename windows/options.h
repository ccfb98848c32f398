#pragma once
// Logic of the options window. While it is closed the calculation still reads its
// factor field and copies its hidden logo.
#include <string>

#include "platform/controls.h"
#include "platform/ui.h"

namespace tz {

class Tfrm_options : public Window {
public:
    Tfrm_options() : Window("frm_options") {}

    std::string Caption = "Optionen";
    // The factor in effect for the calculation: "1,4" until the window is first opened.
    Edit edt_faktor{"1,4"};
    Edit edt_roll{"2,89"};
};

}  // namespace tz
