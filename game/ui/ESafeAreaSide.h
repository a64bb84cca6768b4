#pragma once

namespace wrenfield::tools::ui {

// Screen edges a safe-area calculator keeps clear of (flags).
enum class ESafeAreaSide : int { NONE = 0, TOP = 2, BOTTOM = 4, LEFT = 8, RIGHT = 16, ALL = -1 };

inline bool HasSide(ESafeAreaSide sides, ESafeAreaSide side) {
    return (static_cast<int>(sides) & static_cast<int>(side)) != 0;
}

}  // namespace wrenfield::tools::ui
