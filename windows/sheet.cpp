/*
 * Works out the mix sheet as plain data, without touching a widget. The constructor sets positions
 * and placeholder captions; Fill then replaces the texts and stacks what lies below the list,
 * working downwards from the list's new height, so its steps have to run in order. Text widths
 * come from the Ui reference the sheet keeps, which therefore has to outlive it. A view reads the
 * fields afterwards, so a widget shows a new Fill only after its own sync.
 */
#include "windows/sheet.h"

#include <algorithm>

namespace tz {

namespace {

void place(Label& label, int left, int top) {
    label.left = left;
    label.top = top;
    label.height = kLabelHeight;
}

int bottom(const Label& l) { return l.top + l.height; }

// Clamps while the value is still 64 bits wide, so a huge figure becomes 100 instead of being cut
// by the conversion to int; -5 gives 0 and 130 gives 100. QProgressBar ignores values outside its
// range and would keep the old reading.
int clampGauge(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, 0, 100));
}

}  // namespace

Sheet::Sheet(Ui& ui, bool printCopy) : sheetUi_(ui), printCopy_(printCopy) {
    // The print copy sits a pixel further left in a few places and its list is
    // a little narrower with a wider description column.
    const int infoLeft = printCopy ? 143 : 144;
    Image1 = {8, 8, 121, 121, false};
    place(Label1, 143, 10);
    place(lbl_mixname, 144, 40);
    place(lbl_datum, 144, 59);
    place(lbl_mixpreis, infoLeft, 78);
    place(lbl_boiliepreis, infoLeft, 97);
    place(lbl_menge, infoLeft, 116);
    place(lbl_kilo_1, infoLeft, 147);
    place(lbl_kilo, 164, 147);
    place(lbl_kilo_2, 201, 147);
    ListView1.left = 143;
    ListView1.top = 160;
    ListView1.width = printCopy ? 447 : 450;
    ListView1.height = 22;
    // The print copy's columns then fill its list exactly: 30 + 60 + 240 + 117 = 447.
    if (printCopy) ListView1.columnWidths[2] = 240;
    place(lbl_eier_txt, 142, 196);
    place(lbl_eier, 213, 196);
    place(lbl_bemerkungen, 142, 218);
    memo_bemerkungen = {140, 237, 450, 23, {tx("Bemerkungen")}};
    place(lbl_rechte, 142, 284);
    place(lbl_unten, 142, 323);
    place(lbl_drucken, 90, 581);
    line1 = printCopy ? Rule{134, 8, 2, 585} : Rule{135, 9, 2, 585};
    line2 = {600, 116, 2, 478};
    place(lbl_ei, 608, 116);
    place(Label5, 608, 147);
    place(Label6, 608, 185);
    place(Label7, 608, 225);
    place(Label8, 608, 264);
    pbar_protein = {608, 160, 163, 19, 50};
    pbar_fett = {608, 198, 163, 19, 50};
    pbar_khd = {608, 238, 163, 19, 50};
    pbar_h2o = {608, 277, 163, 19, 50};

    setCaption(Label1, "Tandorix-Zorezorire", true);
    setCaption(lbl_mixname, tx("Mixname: "));
    setCaption(lbl_datum, tx("Erstellt am "));
    setCaption(lbl_mixpreis, tx("Mixpreis:"));
    setCaption(lbl_boiliepreis, tx("Boiliepreis:"));
    setCaption(lbl_menge, tx("Menge:"));
    setCaption(lbl_kilo_1, tx("Für "));
    setCaption(lbl_kilo, "50 kg", true);
    setCaption(lbl_kilo_2, tx("Mix ergeben sich folgende Werte :"));
    setCaption(lbl_eier_txt, tx("Anzahl Eier:"), true);
    setCaption(lbl_eier, "0", true);
    setCaption(lbl_bemerkungen, tx("Bemerkungen:"));
    setCaption(lbl_rechte, tx(kFooterText));
    setCaption(lbl_unten, ". . . .                   ");
    setCaption(lbl_drucken, tx("Drucken"));
    setCaption(lbl_ei, tx("Nährwerte (inkl. Eier):"));
    setCaption(Label5, tx("Protein:"));
    setCaption(Label6, tx("Fett:"));
    setCaption(Label7, tx("Kohlenhydrate:"));
    setCaption(Label8, tx("Wasserlöslichkeit:"));
}

void Sheet::setCaption(Label& label, std::string caption, bool bold) {
    FontSpec font;
    font.bold = bold;
    // Measured before the move gives the string away, and with the label's own bold flag, since
    // Fill places neighbours by this width.
    label.width = sheetUi_.textWidth(caption, font);
    label.caption = std::move(caption);
}

void Sheet::Fill(const CalculationReport& report, int r) {
    // 1. Logo and title.
    Image1.hasLogo = true;
    setCaption(Label1, report.title, true);

    // 2. The report's lines.
    setCaption(lbl_mixname, report.mixNameLine);
    setCaption(lbl_datum, report.dateLine);
    setCaption(lbl_mixpreis, report.priceLine);
    setCaption(lbl_boiliepreis, report.boiliePriceLine);
    setCaption(lbl_menge, report.quantityLine);
    setCaption(lbl_kilo, report.quantityLabel, true);

    // 3. "Für ", the bold quantity, then the rest of the sentence.
    lbl_kilo.left = lbl_kilo_1.left + lbl_kilo_1.width;
    // Both lefts need the width lbl_kilo got in step 2: with "Für " 30 wide at 144 and a quantity
    // 35 wide, the quantity starts at 174 and the rest at 214.
    lbl_kilo_2.left = lbl_kilo.left + lbl_kilo.width + 5;

    // 4. Heading and gauges.
    setCaption(lbl_ei, report.nutrientHeading);
    pbar_protein.value = clampGauge(report.protein);
    pbar_fett.value = clampGauge(report.fat);
    pbar_khd.value = clampGauge(report.carbohydrates);
    pbar_h2o.value = clampGauge(report.solubility);

    // 5. The list grows with the grid.
    ListView1.rows.clear();
    // At r = 5 three rows are shown: the screen list is 76 high, a 25-pixel header and three rows
    // of 17, and the print copy 61, which is 19 plus three of 14. SheetWidget sets the same header
    // and row heights, so these numbers have to change together.
    ListView1.height = (printCopy_ ? 14 : 17) * r - 9;
    ListView1.rows = report.rows;
    const int listBottom = ListView1.top + ListView1.height;

    // 6. Eggs under the list.
    lbl_eier_txt.top = listBottom + 10;
    lbl_eier.top = listBottom + 10;
    setCaption(lbl_eier, report.eggCount, true);

    // 7. Remarks.
    memo_bemerkungen.lines.clear();
    lbl_bemerkungen.top = listBottom + (printCopy_ ? 20 : 50);
    memo_bemerkungen.top = lbl_bemerkungen.top + 20;
    memo_bemerkungen.lines = report.remarks;
    // Three remarks give 49 pixels, none gives 10.
    memo_bemerkungen.height = 13 * static_cast<int>(memo_bemerkungen.lines.size()) + 10;

    // 8. Footer, rules down to it, the print link beside it, the spacer below.
    lbl_rechte.top = memo_bemerkungen.top + memo_bemerkungen.height + 20;
    line1.height = bottom(lbl_rechte) - line1.top;
    line2.height = bottom(lbl_rechte) - line2.top;
    lbl_drucken.top = lbl_rechte.top;
    // contentHeight takes this label in, so the sheet reaches at least 30 pixels past the footer.
    lbl_unten.top = lbl_rechte.top + 30;
}

Rgb Sheet::ListView1CustomDrawItem(int index) {
    return index % 2 == 1 ? kStripeGrey : rgb(255, 255, 255);
}

int Sheet::contentHeight() const {
    // Before Fill the sheet is 594 high because of the rules and the print link; afterwards a
    // short list can't pull it above the gauges' end at 296.
    int h = std::max({Image1.top + Image1.height, ListView1.top + ListView1.height,
                      memo_bemerkungen.top + memo_bemerkungen.height, line1.top + line1.height,
                      line2.top + line2.height, pbar_h2o.top + pbar_h2o.height});
    for (const Label* l :
         {&Label1,    &lbl_mixname,     &lbl_datum,  &lbl_mixpreis, &lbl_boiliepreis,
          &lbl_menge, &lbl_kilo_1,      &lbl_kilo,   &lbl_kilo_2,   &lbl_eier_txt,
          &lbl_eier,  &lbl_bemerkungen, &lbl_rechte, &lbl_unten,    &lbl_drucken,
          &lbl_ei,    &Label5,          &Label6,     &Label7,       &Label8}) {
        h = std::max(h, bottom(*l));
    }
    return h;
}

}  // namespace tz
