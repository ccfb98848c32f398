/*
 * Keeps a most-recently-used list straight in the settings, with no copy held between calls. push
 * reads every slot, builds the new order in memory and writes back just the slots that differ.
 * entries collects the leading filled slots, and menuItems turns that result into captions and
 * tags.
 */
#include "mix/recent_files.h"

#include <algorithm>
#include <array>
#include <optional>

#include "platform/files.h"
#include "platform/numbers.h"

namespace tz {
std::string RecentFilesList::slot(int n) const { return settings_.recentFile(n).value_or(kEmpty); }

std::vector<std::string> RecentFilesList::entries() const {
    std::vector<std::string> result;
    for (int n = 1; n <= kSlots; ++n) {
        std::string value = slot(n);
        // A gap ends the list: a path in slot 5 stays out while slot 4 reads "leer".
        if (value == kEmpty) break;
        result.push_back(std::move(value));
    }
    return result;
}

std::vector<MenuItem> RecentFilesList::menuItems() const {
    std::vector<MenuItem> items;
    const std::vector<std::string> list = entries();
    for (std::size_t i = 0; i < list.size(); ++i) {
        items.push_back(MenuItem{fileNamePart(list[i]), static_cast<int>(i) + 1});
    }
    return items;
}

bool RecentFilesList::storable(const std::string& path) {
    // A path spelled like the marker would read back as an empty slot and cut the list off there.
    if (path.empty() || path == kEmpty || !iniValueAllowed(path)) return false;
    return !isBlank(path.front()) && !isBlank(path.back());
}

bool RecentFilesList::push(const std::string& path) {
    if (!storable(path)) return false;
    // What each key holds now; a missing key is written even when it counts as empty.
    std::array<std::optional<std::string>, kSlots> stored;
    std::array<std::string, kSlots> old;
    for (int n = 1; n <= kSlots; ++n) {
        const auto i = static_cast<std::size_t>(n - 1);
        stored[i] = settings_.recentFile(n);
        old[i] = stored[i].value_or(kEmpty);
    }

    std::vector<std::string> list{path};
    const auto duplicate = std::find(old.begin(), old.end(), path);
    for (auto it = old.begin(); it != old.end(); ++it) {
        if (it != duplicate) list.push_back(*it);
    }
    // Without a duplicate eleven values stand here and the last drops out; with one there are
    // already ten. Pushing C onto A, B, C, D gives C, A, B, D.
    list.resize(kSlots);
    // Each write replaces the whole file; slots that keep their value are left alone.
    for (int n = 1; n <= kSlots; ++n) {
        const auto i = static_cast<std::size_t>(n - 1);
        if (stored[i] != list[i]) settings_.setRecentFile(n, list[i]);
    }
    return true;
}

void RecentFilesList::clear() {
    for (int n = 1; n <= kSlots; ++n) settings_.setRecentFile(n, kEmpty);
}

}  // namespace tz
