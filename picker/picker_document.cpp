#include "picker/picker_document.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <utility>

#include "database/database_file.h"

namespace tz {

std::string_view IngredientTable::cell(std::size_t row, int field) const {
    const std::size_t i = row * IngredientRecord::kFieldCount + static_cast<std::size_t>(field);
    const std::size_t begin = i == 0 ? 0 : ends_[i - 1];
    return std::string_view(text_).substr(begin, ends_[i] - begin);
}

IngredientRecord IngredientTable::record(std::size_t row) const {
    IngredientRecord r;
    for (int f = 0; f < IngredientRecord::kFieldCount; ++f) r[f] = std::string(cell(row, f));
    return r;
}

void IngredientTable::append(const IngredientRecord& record) {
    std::size_t added = 0;
    for (const std::string& field : record.fields) added += field.size();
    // Offsets are 32 bits; a file that would pass them is far beyond any real database.
    if (added > std::numeric_limits<std::uint32_t>::max() - text_.size())
        throw std::length_error("picker document");
    for (const std::string& field : record.fields) {
        text_ += field;
        ends_.push_back(static_cast<std::uint32_t>(text_.size()));
    }
}

void IngredientTable::reserve(std::size_t bytes, std::size_t rows) {
    text_.reserve(bytes);
    ends_.reserve(rows * IngredientRecord::kFieldCount);
}

namespace {

class DocumentSink : public DatabaseSink {
public:
    DocumentSink(PickerDocument& doc, const LoadProgress& progress)
        : doc_(doc), percent_(progress) {}

    void begin(std::size_t fileSize) override {
        // Records carry some 230 bytes of tags; what is left is text. Pages that
        // stay unused are never touched, so a generous reserve costs no memory,
        // but the file size is only a hint and gets a cap.
        const std::size_t rows = std::min(fileSize / 280, kMaxReservedRecords);
        doc_.ingredients.reserve(std::min(fileSize / 2, rows * 512), rows);
    }
    void group(std::string&& line) override { doc_.groups.push_back(std::move(line)); }
    void record(IngredientRecord& record) override { doc_.ingredients.append(record); }
    void progress(std::size_t done, std::size_t fileSize) override { percent_(done, fileSize); }

private:
    PickerDocument& doc_;
    PercentProgress percent_;
};

}  // namespace

PickerDocument LoadPickerDocument(const std::string& path, const LoadProgress& progress) {
    PickerDocument doc;
    DocumentSink sink(doc, progress);
    try {
        ReadDatabaseFile(path, sink);
    } catch (const std::length_error&) {
        throw DatabaseLoadError();
    }
    return doc;
}

}  // namespace tz
