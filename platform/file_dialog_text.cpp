/*
 * Pure string work for file dialogs: rewrites a filter list for Qt and completes a typed file
 * name.
 */
#include "platform/file_dialog_text.h"

#include <vector>

namespace tz {

std::string qtFileFilter(const std::string& filter) {
    // Pairs of "description|pattern"; Qt only needs the descriptions, which
    // carry their patterns in brackets. A description without brackets gets
    // its pattern added.
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    // Using <= lets a bar at the very end still yield a last, empty part, so the pattern of
    // "Name|" is empty rather than absent.
    while (start <= filter.size()) {
        const auto bar = filter.find('|', start);
        parts.push_back(
            filter.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    std::string out;
    for (std::size_t i = 0; i < parts.size(); i += 2) {
        std::string entry = parts[i];
        const std::string pattern = i + 1 < parts.size() ? parts[i + 1] : std::string();
        // "Text|*.txt" becomes "Text (*.txt)".
        if (entry.find('(') == std::string::npos && !pattern.empty()) entry += " (" + pattern + ")";
        if (entry.empty()) continue;
        if (!out.empty()) out += ";;";
        out += entry;
    }
    return out;
}

std::string withDefaultExtension(const std::string& path, const std::string& defaultExt) {
    if (defaultExt.empty() || path.empty()) return path;
    // Only the part after the last slash is searched for a dot, so "v1.2/list" still gets its
    // extension.
    const auto slash = path.find_last_of("/\\");
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.find('.') != std::string::npos) return path;
    return path + "." + defaultExt;
}

}  // namespace tz
