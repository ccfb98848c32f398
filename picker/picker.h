#pragma once
// The ingredient picker's list: which ingredients of the picker document it
// shows, in which order, and which one is chosen. Rows are positions into the
// document, never copies of its records.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "database/ingredient.h"
#include "picker/picker_document.h"
#include "platform/files.h"
#include "platform/text.h"

namespace tz {

class ListSortState;

// The group entry that lists every ingredient, as source text: it is shown,
// and compared, as tx(kAllGroups).
inline constexpr const char* kAllGroups = txMark("Alle");

// The file a picker document was read from, as it was just before the read.
struct PickerSource {
    std::string path;
    FileStamp stamp;
};

// The file's state taken before it is read, so a change during the read shows
// at the next look; nothing for a file that cannot be looked at.
std::optional<PickerSource> pickerSourceOf(const std::string& path);

class Picker {
public:
    // The group box: its entries and its text, which is the filter.
    std::vector<std::string> ComboBox1Items{tx(kAllGroups)};
    std::string ComboBox1Text = tx(kAllGroups);
    // True while a long load lets pending events through; input waits for its end.
    bool busy = false;

    const PickerDocument& document() const { return document_; }

    // Takes document as the picker document: the group entries ("Alle" and the
    // groups in file order) and every ingredient in file order.
    // source, when known, tells which file state the document shows.
    void fill(PickerDocument&& document, std::optional<PickerSource> source = {});
    // Takes document as the picker document and lists the ingredients whose
    // group is exactly group, or all of them for "Alle". Group entries stay.
    void filter(PickerDocument&& document, const std::string& group,
                std::optional<PickerSource> source = {});
    // The same over the document held.
    void filter(const std::string& group);
    // Whether the document held is what the file at path holds now: it was
    // read from there and the file's stamp has not changed since.
    bool showsCurrent(const std::string& path) const;
    // Puts the listed rows into the order of the sort state.
    void sort(const ListSortState& order);
    // Order of the rows at two positions under the sort state.
    int compare(const ListSortState& order, std::size_t a, std::size_t b) const;

    std::size_t rowCount() const { return rows_.size(); }
    std::string_view cell(std::size_t position, int column) const;
    IngredientRecord recordAt(std::size_t position) const;

    // The chosen row; it travels with its ingredient when the list is sorted
    // and is gone when the list is filled or filtered.
    void select(std::optional<std::size_t> position);
    std::optional<std::size_t> selected() const;
    std::optional<IngredientRecord> selectedRecord() const;

    // Changes whenever the rows are replaced or reordered, so a view knows
    // when to show them anew.
    std::uint64_t revision() const { return revision_; }

private:
    void listAll();

    PickerDocument document_;
    std::optional<PickerSource> source_;
    std::vector<std::size_t> rows_;
    std::optional<std::size_t> selectedRecord_;
    std::uint64_t revision_ = 0;
};

}  // namespace tz
