#pragma once
// The one-page sheet that the details window and its print copy share: the
// controls as plain data and the filling that lays them out around the list.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "mix/calculation.h"
#include "platform/controls.h"
#include "platform/text.h"
#include "platform/ui.h"
#include "windows/chart.h"

namespace tz {

inline constexpr Rgb kStripeGrey = rgb(203, 203, 203);
inline constexpr const char* kFooterText =
    txMark("Erstellt mit Tandorix-Zorezorire – alle Angaben ohne Gewähr");

struct Picture {
    int left = 0, top = 0, width = 0, height = 0;
    bool hasLogo = false;
};

struct SheetListView {
    int left = 0, top = 0, width = 0, height = 0;
    std::array<const char*, 4> columnTitles{tx("ID"), tx("Menge"), tx("Beschreibung"),
                                            tx("Lieferant")};
    std::array<int, 4> columnWidths{30, 60, 225, 117};
    std::vector<CalculationRow> rows;
};

struct SheetMemo {
    int left = 0, top = 0, width = 0, height = 0;
    std::vector<std::string> lines;
};

// A 2-pixel panel used as a vertical rule.
struct Rule {
    int left = 0, top = 0, width = 2, height = 0;
};

// A percentage gauge inside its sunken panel; the geometry is the panel's.
struct Gauge {
    int left = 0, top = 0, width = 163, height = 19;
    int value = 50;  // 0..100 as shown
};

class Sheet {
public:
    Sheet(Ui& ui, bool printCopy);

    bool isPrintCopy() const { return printCopy_; }
    // "lbl_ei" on the details window, "Label4" on the print copy.
    const char* headingName() const { return printCopy_ ? "Label4" : "lbl_ei"; }

    // Fills the sheet from the report; r is the grid's row count, header and
    // input row included. The controls below the list move with its height.
    void Fill(const CalculationReport& report, int r);

    // Background of list row index (0-based): every second row grey.
    static Rgb ListView1CustomDrawItem(int index);

    // Lowest bottom edge of all controls: how tall the sheet is.
    int contentHeight() const;

    // A label's caption changes together with its autosized width.
    void setCaption(Label& label, std::string caption, bool bold = false);

    Picture Image1;
    Label Label1, lbl_mixname, lbl_datum, lbl_mixpreis, lbl_boiliepreis, lbl_menge;
    Label lbl_kilo_1, lbl_kilo, lbl_kilo_2;
    SheetListView ListView1;
    Label lbl_eier_txt, lbl_eier, lbl_bemerkungen;
    SheetMemo memo_bemerkungen;
    Label lbl_rechte, lbl_unten, lbl_drucken;
    Rule line1, line2;
    Label lbl_ei;  // Label4 on the print copy
    Label Label5, Label6, Label7, Label8;
    Gauge pbar_protein, pbar_fett, pbar_khd, pbar_h2o;
    // The second page: the mix as a picture.
    MixChart chart;

protected:
    Ui& sheetUi_;

private:
    bool printCopy_;
};

// Height of a Tahoma 8 label line.
inline constexpr int kLabelHeight = 13;

}  // namespace tz
