#pragma once
// The mix file (.tdx): the recipe with its header fields and remarks as XML,
// every value kept as the text of its control or cell.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "mix/mix_header.h"
#include "mix/recipe_grid.h"
#include "platform/errors.h"
#include "platform/locale.h"
#include "platform/xml.h"

namespace tz {

inline constexpr const char* kMixFilter = txMark("Tandorix-Mix (*.tdx)|*.tdx");
inline constexpr const char* kMixExtension = "tdx";

// The header's roll is the file's rollservice; a loaded remark may itself hold
// line breaks.
struct MixDocument : MixHeader {
    // Grid rows 1, 2, ... with all twelve cells; the reader leaves the row number
    // (cell 0) empty, the grid numbers its rows itself.
    std::vector<RecipeRow> rows;

    bool operator==(const MixDocument&) const = default;
};

// Bounds of a mix file, far above any real one (a mix has a few dozen rows):
// beyond them the file is refused with the load error. Bytes are the file's
// own (nothing is decompressed) and, again, the texts read from it with
// internal entities expanded; rows and remark lines are counted apart.
inline constexpr std::size_t kMaxMixBytes = std::size_t{8} << 20;
inline constexpr std::size_t kMaxMixRows = 10'000;
// Elements and entity references of the tree, a reference counting as all its
// entity writes out: rows and remark lines of sixteen elements each.
inline constexpr std::size_t kMaxMixNodes = 2 * kMaxMixRows * 16;

// The file cannot be read, is not well-formed XML, or its root is not "tandorix";
// the message is the one load error.
class MixLoadError : public FileReadError {
public:
    MixLoadError();
};

// The file's bytes: ISO-8859-1, no indentation. Throws AppError for text that
// XML cannot hold (control characters, broken UTF-8). more writes elements of
// its own at the end of the root, which the mix reader passes over.
std::string writeMixDocument(const MixDocument& mix,
                             const std::function<void(XmlWriter&)>& more = {});

// Parses the file; throws MixLoadError when it is missing, unreadable, not
// well-formed or beyond the bounds above.
XmlDocument parseMixFile(const std::string& path);

// Reads the whole parsed document and checks it before anyone uses it: a wrong
// root or a document beyond the bounds throws MixLoadError, an element holding elements where text
// belongs FileReadError('Element "x" enthält keinen einzelnen Textknoten'), a rollservice text that
// is no Boolean ConversionError.
MixDocument readMixDocument(const XmlDocument& doc, const Locale& locale);

}  // namespace tz
