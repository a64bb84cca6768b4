/*
 * Zeroes the insets of unselected edges; x, y, z, w are left, bottom, right, top. With only LEFT
 * and TOP selected, (10, 20, 30, 40) becomes (10, 0, 0, 40).
 */
#include "game/ui/BaseSafeAreaPanelCalculator.h"

namespace wrenfield::tools::ui {

SafeAreaOffsets BaseSafeAreaPanelCalculator::CheckSides(eng::Vec2, SafeAreaOffsets offsets, ESafeAreaSide sides) {
    if (!HasSide(sides, ESafeAreaSide::LEFT)) offsets.x = 0;
    if (!HasSide(sides, ESafeAreaSide::BOTTOM)) offsets.y = 0;
    if (!HasSide(sides, ESafeAreaSide::RIGHT)) offsets.z = 0;
    if (!HasSide(sides, ESafeAreaSide::TOP)) offsets.w = 0;
    return offsets;
}

}  // namespace wrenfield::tools::ui
