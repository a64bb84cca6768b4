#pragma once
#include "game/ui/BaseSafeAreaPanelCalculator.h"

namespace wrenfield::tools::ui {

// Insets from the device's reported safe area (notches, rounded corners, system bars).
class UISafeAreaNotchCalculator : public BaseSafeAreaPanelCalculator {
protected:
    SafeAreaOffsets CalculateSafeAreaOffsets(eng::Vec2 resolution) override;
};

}  // namespace wrenfield::tools::ui
