#pragma once
#include "engine/core/Math.h"

namespace wrenfield::tools::ui {

// Edge insets as fractions of the screen: x = left, y = bottom, z = right, w = top.
using SafeAreaOffsets = eng::Vec4;

// Says how far a safe-area panel keeps away from each screen edge.
class ISafeAreaPanelCalculator {
public:
    virtual ~ISafeAreaPanelCalculator() = default;
    virtual bool NeedUpdate() const = 0;
    // `resolution` in whole pixels.
    virtual SafeAreaOffsets GetSafeAreaOffsets(eng::Vec2 resolution) = 0;
    virtual void SetAsUpdated() = 0;
};

}  // namespace wrenfield::tools::ui
