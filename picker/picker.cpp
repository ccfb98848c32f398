/*
 * Keeps the picker document and a list of row numbers into it, through which every list position
 * is translated. Filling and filtering replace that list and drop the choice, while sorting only
 * reorders it. Each of these raises the revision; choosing a row does not.
 */
#include "picker/picker.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "database/list_order.h"

namespace tz {

std::optional<PickerSource> pickerSourceOf(const std::string& path) {
    const std::optional<FileStamp> stamp = fileStamp(path);
    if (!stamp) return std::nullopt;
    return PickerSource{path, *stamp};
}
namespace {

// One document row as the sort reads it: a cell's text by column.
struct RowTexts {
    const IngredientTable* table;
    std::size_t row;
    std::string_view operator[](int column) const { return table->cell(row, column); }
};

}  // namespace

void Picker::fill(PickerDocument&& document, std::optional<PickerSource> source) {
    document_ = std::move(document);
    source_ = std::move(source);
    // The "all" entry is put in front of the document's own groups. ComboBox1Text is left as it
    // is.
    ComboBox1Items.assign(1, tx(kAllGroups));
    ComboBox1Items.insert(ComboBox1Items.end(), document_.groups.begin(), document_.groups.end());
    listAll();
}

void Picker::filter(PickerDocument&& document, const std::string& group,
                    std::optional<PickerSource> source) {
    // The old document is replaced before group is read, so group must not refer to a string
    // inside it.
    document_ = std::move(document);
    source_ = std::move(source);
    filter(group);
}

bool Picker::showsCurrent(const std::string& path) const {
    if (!source_ || source_->path != path) return false;
    // A file that can no longer be looked at counts as not current, even if its path matches.
    const std::optional<FileStamp> now = fileStamp(path);
    return now && *now == source_->stamp;
}

void Picker::filter(const std::string& group) {
    if (group == tx(kAllGroups)) {
        listAll();
        return;
    }
    const IngredientTable& table = document_.ingredients;
    rows_.clear();
    for (std::size_t r = 0; r < table.size(); ++r) {
        if (table.cell(r, IngredientRecord::Gruppe) == group) rows_.push_back(r);
    }
    rows_.shrink_to_fit();
    selectedRecord_.reset();
    ++revision_;
}

void Picker::listAll() {
    rows_.resize(document_.ingredients.size());
    rows_.shrink_to_fit();
    std::iota(rows_.begin(), rows_.end(), std::size_t{0});
    selectedRecord_.reset();
    ++revision_;
}

void Picker::sort(const ListSortState& order) {
    const IngredientTable* table = &document_.ingredients;
    // The sort reads cell texts in place through RowTexts instead of building a full record for
    // each row.
    order.sortRowsBy(rows_, [table](std::size_t r) { return RowTexts{table, r}; });
    ++revision_;
}

int Picker::compare(const ListSortState& order, std::size_t a, std::size_t b) const {
    return order.compare(recordAt(a), recordAt(b));
}

std::string_view Picker::cell(std::size_t position, int column) const {
    // The position is not checked and must be below rowCount(). The returned view points into the
    // document's text and must not be kept past the next fill or filter that brings a new
    // document.
    return document_.ingredients.cell(rows_[position], column);
}

IngredientRecord Picker::recordAt(std::size_t position) const {
    return document_.ingredients.record(rows_[position]);
}

void Picker::select(std::optional<std::size_t> position) {
    if (position && *position < rows_.size()) {
        // The document row is stored, not the list position. With rows 2, 7, 9 listed, choosing
        // position 1 stores 7; once sorted to 9, 2, 7, selected() finds it at position 2.
        selectedRecord_ = rows_[*position];
    } else {
        selectedRecord_.reset();
    }
}

std::optional<std::size_t> Picker::selected() const {
    if (!selectedRecord_) return std::nullopt;
    const auto it = std::find(rows_.begin(), rows_.end(), *selectedRecord_);
    if (it == rows_.end()) return std::nullopt;
    return static_cast<std::size_t>(it - rows_.begin());
}

std::optional<IngredientRecord> Picker::selectedRecord() const {
    if (!selectedRecord_) return std::nullopt;
    return document_.ingredients.record(*selectedRecord_);
}

}  // namespace tz
