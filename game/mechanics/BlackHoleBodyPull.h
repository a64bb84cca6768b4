#pragma once
#include "engine/core/Math.h"

namespace eng::phys {
class Body;
}

namespace game {

// How a black hole takes a bomb or a weight: the body stops, glides into the hole and shrinks to nothing
// there. A body at rest still gets there: its speed counts as at least MinSpeed, and the glide lasts at
// most MaxMoveTime.
class BlackHoleBodyPull {
public:
    static constexpr float MinSpeed = 0.5f;
    static constexpr float MaxMoveTime = 2.f;
    static float MoveTime(float distance, float speed);
    static void Pull(eng::phys::Body& body, eng::Vec3 holePosition);
};

}  // namespace game
