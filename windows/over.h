#pragma once
// Logic of the about window: fixed texts and three links that go to the desktop shell.
#include <string>

#include "platform/text.h"
#include "platform/ui.h"

namespace tz {

// The project's own addresses; the web address label leads to the community page.
inline constexpr const char* kWebAddress = "www.tandorix.example.org";
inline constexpr const char* kCommunityPage = "https://www.tandorix.example.org/stammtisch/";
inline constexpr const char* kCommunityName = "Tandorix-Stammtisch";
inline constexpr const char* kMailAddress = "info@tandorix.example.org";

class Tfrm_over : public Window {
public:
    explicit Tfrm_over(Dialogs& ui) : Window("frm_over"), ui_(ui) {}

    // Web address link: opens the community page in the browser.
    void lbl_webClick();
    // Community name link: opens the same page.
    void lbl_gruppeClick();
    // Mail address link: starts a new mail to the makers.
    void lbl_mailClick();

    std::string Caption = tx("Über Tandorix-Zorezorire");

private:
    Dialogs& ui_;
};

}  // namespace tz
