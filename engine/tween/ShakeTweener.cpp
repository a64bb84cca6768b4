/*
 * Builds lists of offsets for shakes and punches and plays them on a transform. The static
 * functions make the list up front, CaptureStart stores the current position, scale or rotation,
 * and Evaluate adds the interpolated offset to that start. Each update is computed from the stored
 * start, so offsets never pile up.
 */
#include "engine/tween/ShakeTweener.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace eng::tw::detail {
namespace {

// Uniform in [lo, hi] from the raw generator (same sequence on every platform).
float Uniform(std::mt19937& random, float lo, float hi) {
    // The generator yields 32 bits, so dividing by 2^32 gives a fraction below 1; the cast to
    // float can round it up to 1, which is why hi is reachable.
    return lo + (hi - lo) * static_cast<float>(static_cast<double>(random()) / 4294967296.0);
}

// A uniform height z with a uniform angle around the axis spreads directions evenly over the
// sphere. The draws have a fixed order, z first, so a seed repeats the same shake.
Vec3 RandomDirection(std::mt19937& random) {
    float z = Uniform(random, -1.f, 1.f);
    float phi = Uniform(random, 0.f, 2.f * Pi);
    float r = std::sqrt(std::max(0.f, 1.f - z * z));
    return {r * std::cos(phi), r * std::sin(phi), z};
}

// 10 per second over 0.5 seconds gives 5 legs. The minimum of 2 leaves room for one offset plus
// the closing zero, and keeps PunchOffsets from dividing by zero.
int LegCount(float duration, int vibrato) {
    return std::max(2, static_cast<int>(static_cast<float>(std::max(vibrato, 1)) * duration));
}

}  // namespace

ShakeTweener::ShakeTweener(Transform& transform, Target target, std::vector<Vec3> offsets, double duration,
                           bool snapping)
    : _transform(&transform), _target(target), _offsets(std::move(offsets)), _snapping(snapping) {
    // Evaluate indexes the last offset, so the list must not be empty; a lone zero offset leaves
    // the transform at its start.
    if (_offsets.empty()) _offsets.push_back({});
    SetDuration(duration);
    SetDefaultEase(Ease::Linear);
}

std::vector<Vec3> ShakeTweener::ShakeOffsets(std::mt19937& random, float duration, Vec3 strength, int vibrato,
                                             float randomness, bool fadeOut) {
    const int legs = LegCount(duration, vibrato);
    randomness = mathf::Clamp(randomness, 0.f, 180.f);
    const bool planar = strength.z == 0.f;
    std::vector<Vec3> offsets;
    offsets.reserve(static_cast<std::size_t>(legs));
    float angle = Uniform(random, 0.f, 360.f);
    Vec3 dir = planar ? Vec3{std::cos(angle * Deg2Rad), std::sin(angle * Deg2Rad), 0} : RandomDirection(random);
    for (int i = 0; i < legs - 1; ++i) {
        if (i > 0) {
            float turn = Uniform(random, -randomness, randomness);
            if (planar) {
                // Reverses the direction, then deviates by the random turn; with randomness 0 the
                // shake goes back and forth on one line.
                angle = angle - 180.f + turn;
                dir = {std::cos(angle * Deg2Rad), std::sin(angle * Deg2Rad), 0};
            } else {
                Vec3 axis = Cross(dir, RandomDirection(random)).Normalized();
                // The random direction can be parallel to dir, which leaves no usable cross
                // product. The z axis is tried next, and if dir lies along z too, x is
                // perpendicular to it.
                if (axis.LengthSquared() < 0.5f) axis = Cross(dir, Vec3{0, 0, 1}).Normalized();
                if (axis.LengthSquared() < 0.5f) axis = {1, 0, 0};
                dir = Quat::AngleAxis(turn, axis) * (-dir);
            }
        }
        // With 5 legs the factors are 1, 0.8, 0.6 and 0.4, then the closing zero.
        float fade = fadeOut ? static_cast<float>(legs - i) / static_cast<float>(legs) : 1.f;
        offsets.push_back(eng::Scale(dir, strength) * fade);
    }
    offsets.push_back({});
    return offsets;
}

std::vector<Vec3> ShakeTweener::PunchOffsets(Vec3 punch, float duration, int vibrato, float elasticity) {
    const int legs = LegCount(duration, vibrato);
    elasticity = mathf::Clamp01(elasticity);
    std::vector<Vec3> offsets;
    offsets.reserve(static_cast<std::size_t>(legs));
    for (int i = 0; i < legs - 1; ++i) {
        // With 5 legs and elasticity 0.5 the multiples of punch are 1, -0.375, 0.5, -0.125 and
        // finally 0.
        float decay = static_cast<float>(legs - 1 - i) / static_cast<float>(legs - 1);
        float side = (i % 2 == 0) ? 1.f : -elasticity;
        offsets.push_back(punch * (decay * side));
    }
    offsets.push_back({});
    return offsets;
}

void ShakeTweener::CaptureStart() {
    switch (_target) {
        case Target::Position: _startVector = _transform->LocalPosition(); break;
        case Target::Scale: _startVector = _transform->LocalScale(); break;
        case Target::Rotation: _startRotation = _transform->LocalRotation(); break;
    }
}

void ShakeTweener::Evaluate(float eased, int) {
    const int legs = static_cast<int>(_offsets.size());
    float pos = mathf::Clamp(eased, 0.f, 1.f) * static_cast<float>(legs);
    // With 5 legs, eased 0.5 gives pos 2.5: halfway from offset 1 to offset 2. At eased 1, pos is
    // 5, and the limit keeps leg at 4 with u = 1, exactly the last offset.
    int leg = std::min(static_cast<int>(pos), legs - 1);
    float u = pos - static_cast<float>(leg);
    Vec3 from = leg == 0 ? Vec3{} : _offsets[static_cast<std::size_t>(leg - 1)];
    Vec3 offset = Lerp(from, _offsets[static_cast<std::size_t>(leg)], u);
    switch (_target) {
        case Target::Position: {
            Vec3 p = _startVector + offset;
            if (_snapping) p = {std::round(p.x), std::round(p.y), std::round(p.z)};
            _transform->SetLocalPosition(p);
            break;
        }
        case Target::Scale: _transform->SetLocalScale(_startVector + offset); break;
        case Target::Rotation: _transform->SetLocalRotation(_startRotation * Quat::Euler(offset)); break;
    }
}

}  // namespace eng::tw::detail
