#pragma once
// Logic of the options window. While it is closed the calculation still reads its
// factor field and copies its hidden logo.
#include <array>
#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/settings.h"
#include "platform/text.h"
#include "platform/ui.h"

namespace tz {

// Two columns; row 0 and column 0 are headers, only column 1 below row 0 is typed in.
class OptionsGrid {
public:
    OptionsGrid(std::string valueTitle, std::vector<std::string> rowTitles);

    int rowCount() const { return static_cast<int>(cells_.size()); }
    const std::string& cell(int col, int row) const;
    // Writes "Bezeichnung", the value title and the row titles.
    void writeLabels();
    // Typing into a value cell; header cells keep their text.
    void setValue(int row, const std::string& text);
    const std::string& value(int row) const { return cell(1, row); }
    static bool editable(int col, int row) { return col == 1 && row >= 1; }

private:
    std::string valueTitle_;
    std::vector<std::string> rowTitles_;
    std::vector<std::array<std::string, 2>> cells_;
};

// Shown through tx(): the part before "|" is read by the user.
inline constexpr const char* kOptionsDatabaseFilter = txMark("Tandorix-Mix (*.tdd)|*.tdd");

// The row titles of the threshold grid and of the egg grid, from the nutrient table.
std::vector<std::string> thresholdRowTitles();
std::vector<std::string> eggRowTitles();

class Tfrm_options : public Window {
public:
    Tfrm_options(Ui& ui, Settings& settings);

    // Creation at program start: the labels on the header picture become transparent.
    void FormCreate();
    // Picture button in " Datenbank ": lets the user choose the default database file.
    void btn_openClick();
    // "Schließen": closes the window; storing happens in FormClose.
    void Button1Click();
    // Every closing of the window: stores the grids' values, the rolling price and
    // the factor. A failed write throws; the window still closes and the error
    // reaches the one who showed it, which reports it once.
    void FormClose();

    std::string Caption = tx("Optionen");
    bool headerLabelsTransparent = false;
    std::string lbl_version = "Tandorix-Zorezorire v";
    // Hidden: the full path behind edt_db.
    std::string lbl_db = "default.tdd";
    Edit edt_db{"default.tdd"};
    CheckBox chk_tips;
    OptionsGrid HinweisGrid{tx("Schwellwert in %"), thresholdRowTitles()};
    CheckBox chk_ei;
    OptionsGrid eigrid{tx("Nährwert in g"), eggRowTitles()};
    Edit edt_roll{"2,89"};
    // The factor in effect for the calculation: "1,4" until the window is first opened.
    Edit edt_faktor{"1,4"};
    // The program's logo, never shown here; the calculation copies it to its sheets.
    struct {
        int width = 121, height = 121;
        bool visible = false;
        bool hasLogo = true;
    } Image1;

private:
    Ui& ui_;
    Settings& settings_;
};

}  // namespace tz
