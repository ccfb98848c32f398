#pragma once
// The fields beside the recipe grid that belong to a mix. Undo snapshots, the
// mix file and the calculation all hold them through this one struct, so a
// field added here reaches every one of them and none can drop it.
#include <string>
#include <vector>

namespace tz {

struct MixHeader {
    std::string name;                  // edt_mixname
    std::string datum;                 // edt_datum
    std::string eier;                  // edt_eier, eggs per kilogram as typed
    std::string kilo;                  // edt_kilo, kilograms of dry mix as typed
    bool roll = false;                 // chk_roll, rolling service
    std::vector<std::string> remarks;  // Memo1, one entry per line

    bool operator==(const MixHeader&) const = default;
};

}  // namespace tz
