/*
 * Keeps the options window's logic in plain members, without widgets, and writes its numbers to
 * the settings on close. Grid rows follow the nutrient arrays: the title builders list entry i for
 * row i + 1, and FormClose stores row i + 1 under entry i, so both must walk the same array in the
 * same order.
 */
#include "windows/options.h"

#include <filesystem>
#include <utility>

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/numbers.h"

namespace tz {

// The row count is taken from the member because the parameter has been moved from; rowTitles_
// must therefore stay declared before cells_. Three titles give four rows, the first being the
// header row, and all cells start empty.
OptionsGrid::OptionsGrid(std::string valueTitle, std::vector<std::string> rowTitles)
    : valueTitle_(std::move(valueTitle)),
      rowTitles_(std::move(rowTitles)),
      cells_(rowTitles_.size() + 1) {}

const std::string& OptionsGrid::cell(int col, int row) const {
    // A negative index turns into a huge one in the cast, so at() throws for it just as for one
    // past the end.
    return cells_.at(static_cast<std::size_t>(row)).at(static_cast<std::size_t>(col));
}

void OptionsGrid::writeLabels() {
    cells_[0] = {tx("Bezeichnung"), valueTitle_};
    for (std::size_t i = 0; i < rowTitles_.size(); ++i) cells_[i + 1][0] = rowTitles_[i];
}

void OptionsGrid::setValue(int row, const std::string& text) {
    // editable() checks just the lower bound, hence the second test; a row outside the grid is
    // ignored without an error.
    if (!editable(1, row) || row >= rowCount()) return;
    cells_[static_cast<std::size_t>(row)][1] = text;
}

std::vector<std::string> thresholdRowTitles() {
    std::vector<std::string> titles;
    for (int k : kNutrientsByThresholdRow) titles.push_back(tx(nutrientInfo(k).thresholdCaption));
    return titles;
}

std::vector<std::string> eggRowTitles() {
    std::vector<std::string> titles;
    for (int k : kNutrientsByEggRow) titles.push_back(tx(nutrientInfo(k).name));
    return titles;
}

namespace {
// The settings file cannot keep blanks around a value; around a number they mean nothing.
std::string numberText(const std::string& text) { return std::string(trimBlanks(text)); }
}  // namespace

Tfrm_options::Tfrm_options(Ui& ui, Settings& settings)
    : Window("frm_options"), ui_(ui), settings_(settings) {}

void Tfrm_options::FormCreate() { headerLabelsTransparent = true; }

void Tfrm_options::btn_openClick() {
    FileDialogRequest request;
    request.filter = tx(kOptionsDatabaseFilter);
    request.defaultExt = "tdd";
    // Start where the current default lies, so its neighbours are at hand.
    const std::filesystem::path current = resolveDatabasePath(settings_.programFolder(), lbl_db);
    std::error_code ignored;
    // The error code overload answers false for a folder that is missing or unreadable instead of
    // throwing, and the dialog then gets no start folder.
    if (!current.empty() && std::filesystem::is_directory(current.parent_path(), ignored)) {
        request.initialDir = current.parent_path().string();
    }
    request.fileName = fileNamePart(lbl_db);
    const std::optional<std::string> chosen = ui_.openFileDialog(request);
    // Cancelling leaves the path and the shown name as they were.
    if (!chosen) return;
    lbl_db = *chosen;
    edt_db.text = fileNamePart(*chosen);
}

void Tfrm_options::Button1Click() { ui_.closeWindow(*this); }

void Tfrm_options::FormClose() {
    for (std::size_t i = 0; i < kNutrientsByThresholdRow.size(); ++i) {
        settings_.storeThreshold(static_cast<Nutrient>(kNutrientsByThresholdRow[i]),
                                 numberText(HinweisGrid.value(static_cast<int>(i) + 1)));
    }
    for (std::size_t i = 0; i < kNutrientsByEggRow.size(); ++i) {
        settings_.storeEggValue(static_cast<Nutrient>(kNutrientsByEggRow[i]),
                                numberText(eigrid.value(static_cast<int>(i) + 1)));
    }
    settings_.store(SettingKey::RollService, numberText(edt_roll.text));
    settings_.store(SettingKey::BoilieFactor, numberText(edt_faktor.text));
}

}  // namespace tz
