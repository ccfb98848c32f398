#pragma once
// The ten most recently saved or opened mix files. The list lives only in the
// settings file (section "history", keys datei1..datei10, "leer" for an empty
// slot), so every call reads what is stored at that moment.
#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/settings.h"

namespace tz {

class RecentFilesList {
public:
    static constexpr int kSlots = 10;
    static constexpr const char* kEmpty = "leer";

    explicit RecentFilesList(Settings& settings) : settings_(settings) {}

    // The value of slot n (1..10) now; a missing key reads as "leer".
    std::string slot(int n) const;
    // Slot 1 up to the slot before the first empty one.
    std::vector<std::string> entries() const;
    // One item per entry: the bare file name as caption, the slot as tag.
    std::vector<MenuItem> menuItems() const;

    // Puts path at the head: an exact (case-sensitive) duplicate moves there,
    // otherwise slot 10 drops out. A path the settings file cannot hold is left
    // out and nothing is written; returns whether the list took the path.
    // Throws FileWriteError when the settings file cannot be written.
    bool push(const std::string& path);
    // "leer" into all ten slots.
    void clear();

    // A value that reads back exactly as written and is no empty marker: one
    // line, without blanks at either end (the settings file trims them).
    static bool storable(const std::string& path);

private:
    Settings& settings_;
};

}  // namespace tz
