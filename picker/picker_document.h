#pragma once
// The picker document: the database file as the picker last read it, kept
// compactly because it lives as long as the main window and may hold 100,000
// ingredients. All texts of all records share one buffer.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "database/ingredient.h"

namespace tz {

class IngredientTable {
public:
    std::size_t size() const { return ends_.size() / IngredientRecord::kFieldCount; }
    bool empty() const { return ends_.empty(); }
    std::string_view cell(std::size_t row, int field) const;
    IngredientRecord record(std::size_t row) const;

    void append(const IngredientRecord& record);
    // Room for about `bytes` of text and `rows` records, so a load does not regrow.
    void reserve(std::size_t bytes, std::size_t rows);

private:
    std::string text_;
    // Where each field ends in text_; a field starts where the one before it ends.
    std::vector<std::uint32_t> ends_;
};

struct PickerDocument {
    std::vector<std::string> groups;
    IngredientTable ingredients;
};

// Percent of the file read so far (0..100).
using LoadProgress = std::function<void(int percent)>;

// Reads a database file by the reading rules. Throws WrongRootError or
// DatabaseLoadError like LoadDatabaseFile; progress, when given, hears each
// new percentage.
PickerDocument LoadPickerDocument(const std::string& path, const LoadProgress& progress = {});

}  // namespace tz
