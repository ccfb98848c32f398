#pragma once
// Plain state of the controls a window logic owns; views show it.
#include <cstdint>
#include <string>
#include <vector>

namespace tz {

using Rgb = std::uint32_t;  // 0xRRGGBB
constexpr Rgb rgb(int r, int g, int b) {
    return (static_cast<Rgb>(r) << 16) | (static_cast<Rgb>(g) << 8) | static_cast<Rgb>(b);
}

struct Label {
    std::string caption;
    int left = 0, top = 0, width = 0, height = 0;
    bool visible = true;
};

struct Edit {
    std::string text;
};

struct Memo {
    std::vector<std::string> lines;
};

struct CheckBox {
    bool checked = false;
};

struct ProgressBar {
    int position = 0;  // 0..100
};

struct Timer {
    bool enabled = false;
    int interval = 0;  // ms
};

struct MenuItem {
    std::string caption;
    int tag = 0;
};

}  // namespace tz
