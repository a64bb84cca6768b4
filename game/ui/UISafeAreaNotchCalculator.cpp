/*
 * Turns the device's safe rectangle into insets given as fractions of the resolution.
 */
#include "game/ui/UISafeAreaNotchCalculator.h"

#include "engine/ui/SafeArea.h"
#include "game/ui/SafeAreaSideField.h"

namespace wrenfield::tools::ui {

SafeAreaOffsets UISafeAreaNotchCalculator::CalculateSafeAreaOffsets(eng::Vec2 resolution) {
    if (resolution.x <= 0 || resolution.y <= 0) return {};
    const eng::ui::PixelRect s = eng::ui::SafeArea::Rect();
    const float left = s.x / resolution.x;
    const float bottom = s.y / resolution.y;
    // What the width leaves over, less the left inset: for 1000 pixels, x 50 and width 900, 0.1 -
    // 0.05 = 0.05.
    const float right = (resolution.x - s.width) / resolution.x - left;
    const float top = (resolution.y - s.height) / resolution.y - bottom;
    return {left, bottom, right, top};
}

}  // namespace wrenfield::tools::ui
