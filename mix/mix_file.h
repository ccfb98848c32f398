#pragma once
// The mix file (.tdx): the recipe with its header fields and remarks as XML,
// every value kept as the text of its control or cell.
#include <string>
#include <vector>

#include "mix/recipe_grid.h"
#include "platform/errors.h"
#include "platform/locale.h"
#include "platform/xml.h"

namespace tz {

inline constexpr const char* kMixFilter = "Tandorix-Mix (*.tdx)|*.tdx";
inline constexpr const char* kMixExtension = "tdx";

struct MixDocument {
    std::string name;
    std::string datum;
    std::string eier;
    std::string kilo;
    bool rollservice = false;
    // One entry per remarks line; a loaded entry may itself hold line breaks.
    std::vector<std::string> remarks;
    // Grid rows 1, 2, ... with all twelve cells; the reader leaves the row number
    // (cell 0) empty, the grid numbers its rows itself.
    std::vector<RecipeRow> rows;

    bool operator==(const MixDocument&) const = default;
};

// The file cannot be read, is not well-formed XML, or its root is not "tandorix";
// the message is the one load error.
class MixLoadError : public FileReadError {
public:
    MixLoadError();
};

// The file's bytes: ISO-8859-1, no indentation. Throws AppError for text that
// XML cannot hold (control characters, broken UTF-8).
std::string writeMixDocument(const MixDocument& mix);

// Parses the file; throws MixLoadError when it is missing, unreadable or not
// well-formed.
XmlDocument parseMixFile(const std::string& path);

// Reads the whole parsed document and checks it before anyone uses it: a wrong
// root throws MixLoadError, an element holding elements where text belongs
// FileReadError('Element "x" enthält keinen einzelnen Textknoten'), a
// rollservice text that is no Boolean ConversionError.
MixDocument readMixDocument(const XmlDocument& doc, const Locale& locale);

}  // namespace tz
