/*
 * Takes a body away from physics and lets tweens carry it to the hole while it shrinks.
 */
#include "game/mechanics/BlackHoleBodyPull.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/physics/Body.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"

namespace game {

float BlackHoleBodyPull::MoveTime(float distance, float speed) {
    // Distance 3 at speed 2 gives 3 / 3 = 1 second; at rest the speed counts as 0.5, so 3 / 0.75 =
    // 4 is capped to 2.
    return std::min(distance / (1.5f * std::max(speed, MinSpeed)), MaxMoveTime);
}

void BlackHoleBodyPull::Pull(eng::phys::Body& body, eng::Vec3 holePosition) {
    body.SetBodyType(eng::phys::BodyType::Kinematic);
    eng::Transform& t = body.GetTransform();
    const float d = (holePosition.XY() - t.Position().XY()).Length();
    // Must be read before the velocity is cleared, or every glide would be timed at MinSpeed.
    const float v = body.Velocity().Length();
    body.SetVelocity({});
    body.SetAngularVelocity(0);
    const eng::Vec3 target{holePosition.x, holePosition.y, t.Position().z};
    eng::tw::NewSequence()
        .Append(eng::tw::Move(t, target, MoveTime(d, v)).SetEase(eng::tw::Ease::OutCubic))
        .Insert(0.1f, eng::tw::Scale(t, 0.f, 1.f).SetEase(eng::tw::Ease::OutSine))
        .SetLink(body.GetEntity());
}

}  // namespace game
