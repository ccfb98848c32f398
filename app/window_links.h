#pragma once
// The windows the main window opens: the details sheet and its print copy,
// the options, the language menu's choice, and the about window.
#include "app/recipe_editing.h"
#include "platform/settings.h"
#include "platform/text.h"
#include "platform/ui.h"

namespace tz {

class Tfrm_calc;
class Tfrm_options;
class Tfrm_print;
class Tfrm_over;

inline constexpr const char* kProgramTitle = "Tandorix-Zorezorire v";

// Asked before a restart that a changed setting needs.
inline constexpr const char* kRestartWarning = txMark(
    "Sie haben Änderungen der Einstellungen vorgenommen.\r\n"
    "Um diese Änderung zu übernehmen muss das Programm neu gestartet werden!");

// What the main window does after a settings window or menu closed.
enum class AfterSettings { Nothing, Redraw, Restart };

class WindowLinks {
public:
    WindowLinks(const RecipeEditing& editing, Settings& settings, const Locale& locale, Ui& ui);

    // Set by the program once the windows exist.
    Tfrm_calc* frm_calc = nullptr;
    Tfrm_options* frm_options = nullptr;
    Tfrm_print* frm_print = nullptr;
    Tfrm_over* frm_over = nullptr;

    // The report of the mix into the details window and its print copy; shows the details.
    void showDetails();
    // Fills the options window from the settings, shows it and stores what the main window owns.
    AfterSettings showOptions();
    // Stores the language chosen in the "Sprache" menu at once.
    AfterSettings chooseLanguage(Language language);
    // The language the "Sprache" menu ticks: the stored choice, else the one spoken now.
    Language chosenLanguage() const;
    void showAbout();

private:
    const RecipeEditing& editing_;
    Settings& settings_;
    const Locale& locale_;
    Ui& ui_;
};

}  // namespace tz
