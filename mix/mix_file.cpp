#include "mix/mix_file.h"

#include <array>
#include <utility>

#include "database/database_file.h"
#include "platform/numbers.h"

namespace tz {
namespace {

// The file's element names: file vocabulary, the same whatever the interface language.
namespace mix_element {
constexpr const char* kRoot = "tandorix";
constexpr const char* kName = "name";
constexpr const char* kDate = "datum";
constexpr const char* kEggs = "eier";
constexpr const char* kKilo = "kilo";
constexpr const char* kRoll = "rollservice";
constexpr const char* kRemarks = "bemerkung";
constexpr const char* kRemarkLine = "inhalt";
constexpr const char* kIngredients = "zutaten";
constexpr const char* kRow = "index";
}  // namespace mix_element

struct CellElement {
    const char* name;
    int column;
};

// File order: the group comes before the description, unlike the grid; from
// the first nutrient on, the elements follow the grid's columns.
constexpr std::array<CellElement, RecipeRow::kColumns> kCells = [] {
    std::array<CellElement, RecipeRow::kColumns> cells{{
        {"id", ColId},
        {"anteil", ColShare},
        {"gruppe", ColGroup},
        {"beschreibung", ColDescription},
        {"lieferant", ColSupplier},
        {"euro", ColCost},
        {"euro-kg", ColPrice},
    }};
    for (int c = ColPrice + 1; c < RecipeRow::kColumns; ++c) {
        CellElement& cell = cells[static_cast<std::size_t>(c)];
        cell = {"schütt", c};  // the one column among them that holds no nutrient
        for (const NutrientInfo& n : kNutrientTable)
            if (n.gridColumn == c) cell.name = n.mixElement;
    }
    return cells;
}();

// The text of a leaf; a missing element reads as empty text.
std::string textOf(const XmlElement& element) {
    if (element.isNull()) return {};
    if (element.isElement() && element.childCount() > 0) {
        throw FileReadError(
            txFill(tx("Element \"%1\" enthält keinen einzelnen Textknoten"), {element.name()}));
    }
    return element.leafText();
}

// Counts the texts read: internal entities can make them far longer than the file.
class TextBudget {
public:
    std::string take(std::string text) {
        used_ += text.size();
        if (used_ > kMaxMixBytes) throw MixLoadError();
        return text;
    }

private:
    std::size_t used_ = 0;
};

std::string childText(const XmlElement& parent, const char* name) {
    return textOf(parent.child(name));
}

RecipeRow readRow(const XmlElement& index, TextBudget& budget) {
    RecipeRow row;
    // A text node among the rows has no cells: it is a row empty in every field.
    if (!index.isElement()) return row;
    for (const CellElement& cell : kCells) {
        // The grid numbers its rows itself; a broken id must not stop the load.
        if (cell.column == ColId) continue;
        row.cells[static_cast<std::size_t>(cell.column)] = budget.take(childText(index, cell.name));
    }
    return row;
}

}  // namespace

MixLoadError::MixLoadError() : FileReadError(tx(kLoadError)) {}

std::string writeMixDocument(const MixDocument& mix, const std::function<void(XmlWriter&)>& more) {
    XmlWriter writer;
    writer.startElement(mix_element::kRoot);
    writer.writeElement(mix_element::kName, mix.name);
    writer.writeElement(mix_element::kDate, mix.datum);
    writer.writeElement(mix_element::kEggs, mix.eier);
    writer.writeElement(mix_element::kKilo, mix.kilo);
    writer.writeElement(mix_element::kRoll, boolToText(mix.roll));
    writer.startElement(mix_element::kRemarks);
    for (const std::string& line : mix.remarks) writer.writeElement(mix_element::kRemarkLine, line);
    writer.endElement();
    writer.startElement(mix_element::kIngredients);
    for (const RecipeRow& row : mix.rows) {
        writer.startElement(mix_element::kRow);
        for (const CellElement& cell : kCells) {
            writer.writeElement(cell.name, row.cells[static_cast<std::size_t>(cell.column)]);
        }
        writer.endElement();
    }
    writer.endElement();
    if (more) more(writer);
    writer.endElement();
    return writer.finish();
}

XmlDocument parseMixFile(const std::string& path) {
    XmlDocument doc;
    try {
        doc.load(path, kMaxMixBytes, kMaxMixNodes);
    } catch (const FileReadError&) {
        throw MixLoadError();
    }
    const XmlElement root = doc.root();
    for (const char* list : {mix_element::kIngredients, mix_element::kRemarks}) {
        if (root.child(list).childNodes().size() > kMaxMixRows) throw MixLoadError();
    }
    return doc;
}

MixDocument readMixDocument(const XmlDocument& doc, const Locale& locale) {
    const XmlElement root = doc.root();
    if (root.isNull() || root.name() != mix_element::kRoot) throw MixLoadError();

    MixDocument mix;
    TextBudget budget;
    mix.name = budget.take(childText(root, mix_element::kName));
    mix.datum = budget.take(childText(root, mix_element::kDate));
    mix.eier = budget.take(childText(root, mix_element::kEggs));
    mix.kilo = budget.take(childText(root, mix_element::kKilo));
    const std::string roll = childText(root, mix_element::kRoll);
    // Blanks alone say nothing, like a missing value.
    mix.roll = roll.find_first_not_of(" \t\r\n") != std::string::npos && parseBool(roll, locale);

    // Children by position, whatever their names.
    // The counts are checked again for a document that did not come through parseMixFile.
    const std::vector<XmlElement> lines = root.child(mix_element::kRemarks).childNodes();
    const std::vector<XmlElement> rows = root.child(mix_element::kIngredients).childNodes();
    if (lines.size() > kMaxMixRows || rows.size() > kMaxMixRows) throw MixLoadError();
    for (const XmlElement& line : lines) mix.remarks.push_back(budget.take(textOf(line)));
    for (const XmlElement& index : rows) mix.rows.push_back(readRow(index, budget));
    return mix;
}

}  // namespace tz
