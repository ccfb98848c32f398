#pragma once
#include <string>

#include "platform/ui.h"

namespace tz {

class Tfrm_over : public Window {
public:
    Tfrm_over() : Window("frm_over") {}
    std::string Caption = "Über Tandorix-Zorezorire";
};

}  // namespace tz
