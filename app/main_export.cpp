#include "app/main.h"
#include "mix/recipe_csv.h"
#include "platform/files.h"

namespace tz {

void Tfrm_main::ExportierenalsCSV1Click() {
    // Pending redraws keep the totals current.
    ui().processEvents();
    // Built whole before the dialog, so a bad number asks for no file.
    const std::string csv = recipeToCsv(mixInputs(), locale());

    FileDialogRequest request{tx("CSV-Datei (*.csv)|*.csv"), "csv", mixFiles.SaveDialog1.initialDir,
                              fileNameFor(edt_mixname.text, "Mix", "csv")};
    const std::optional<std::string> path = ui().saveFileDialog(request);
    if (!path) return;
    writeFileAtomic(*path, csv);
    ui().message(txFill(tx("Datei %1 wurde erfolgreich exportiert!"), {fileNamePart(*path)}),
                 MsgType::Information, MsgButtons::Ok);
}

}  // namespace tz
