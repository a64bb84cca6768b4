#pragma once
#include <cstdint>
#include <random>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/TweenCore.h"

namespace eng {
class Transform;
}

namespace eng::tw::detail {

// Moves a transform's local position, local rotation (euler offsets) or local scale through a list of
// offsets from its start, in equal legs, ending on the last offset (zero for shakes and punches, so it
// comes back where it started).
class ShakeTweener final : public TweenCore {
public:
    enum class Target { Position, Rotation, Scale };

    ShakeTweener(Transform& transform, Target target, std::vector<Vec3> offsets, double duration, bool snapping);

    // Shake points: vibrato shakes per second in directions turning by up to `randomness` degrees from
    // the reverse of the last one, shrinking to nothing when fading out, then back to zero.
    // A strength without z shakes in the xy plane.
    static std::vector<Vec3> ShakeOffsets(std::mt19937& random, float duration, Vec3 strength, int vibrato,
                                          float randomness, bool fadeOut);
    // Punch points: to the punch, back past the start by `elasticity` of it, smaller each time, then zero.
    static std::vector<Vec3> PunchOffsets(Vec3 punch, float duration, int vibrato, float elasticity);

protected:
    void CaptureStart() override;
    void Evaluate(float eased, int increments) override;

private:
    Transform* _transform;
    Target _target;
    std::vector<Vec3> _offsets;
    bool _snapping;
    Vec3 _startVector;
    Quat _startRotation;
};

}  // namespace eng::tw::detail
