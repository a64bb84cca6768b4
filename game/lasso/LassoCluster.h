#pragma once
#include <span>

#include "engine/core/Math.h"

namespace game {

// The success test of a squeezing lasso: the enclosed balls form one cluster that touches the pin.
class LassoCluster {
public:
    // Reach of the anchor pin, added to a ball's x scale.
    static constexpr float AnchorReach = 1.875f;

    // positions[i] and scalesX[i] describe inside ball i. Touches are judged with the scale of the
    // ball being tested, so between balls of different sizes they need not be mutual.
    static bool IsComplete(eng::Vec3 anchor, std::span<const eng::Vec3> positions, std::span<const float> scalesX);
};

}  // namespace game
