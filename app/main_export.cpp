#include "app/main.h"
#include "mix/recipe_csv.h"
#include "platform/files.h"

namespace tz {

void Tfrm_main::ExportierenalsCSV1Click() {
    // Pending redraws keep the totals current.
    ui().processEvents();
    RecipeCsvInputs in;
    in.grid = &StringGrid1;
    // Totals of a pass that did not convert are recomputed, so the cell's error shows here.
    in.totals = summary.totalsValid ? summary.totals
                                    : computeMixTotals(StringGrid1, chk_roll.checked,
                                                       settings().rollServiceForTotals(), locale());
    in.mixName = edt_mixname.text;
    in.date = edt_datum.text;
    in.quantity = edt_kilo.text;
    in.eggs = edt_eier.text;
    in.roll = chk_roll.checked;
    in.remarks = Memo1.lines;
    // Built whole before the dialog, so a bad number asks for no file.
    const std::string csv = recipeToCsv(in, locale());

    FileDialogRequest request{"CSV-Datei (*.csv)|*.csv", "csv", mixFiles.SaveDialog1.initialDir,
                              fileNameFor(edt_mixname.text, "Mix", "csv")};
    const std::optional<std::string> path = ui().saveFileDialog(request);
    if (!path) return;
    writeFileAtomic(*path, csv);
    ui().message("Datei " + fileNamePart(*path) + " wurde erfolgreich exportiert!",
                 MsgType::Information, MsgButtons::Ok);
}

}  // namespace tz
