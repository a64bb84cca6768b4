/*
 * Computes angles, rotations and lengths of 2D vectors without changing the arguments.
 */
#include "game/balls/Vector2Extension.h"

#include <cmath>

namespace game {

float Vector2Extension::Angle(eng::Vec2 v) {
    float a = std::atan2(v.y, v.x) * eng::Rad2Deg;
    if (a < 0) a += 360.f;
    // A tiny negative angle plus 360 can round to exactly 360 in float, which would leave the
    // half-open range.
    return a >= 360.f ? 0.f : a;
}

float Vector2Extension::Angle(eng::Vec2 v, eng::Vec2 r) {
    // Cross over dot product: from (1, 0) to (0, 1) gives atan2(1, 0), or +90 degrees.
    return std::atan2(v.x * r.y - v.y * r.x, v.x * r.x + v.y * r.y) * eng::Rad2Deg;
}

eng::Vec2 Vector2Extension::SetAngle(eng::Vec2 v, float degrees) { return SetAngleRad(v, degrees * eng::Deg2Rad); }

eng::Vec2 Vector2Extension::SetAngleRad(eng::Vec2 v, float radians) {
    float len = v.Length();
    return {len * std::cos(radians), len * std::sin(radians)};
}

eng::Vec2 Vector2Extension::RotateRad(eng::Vec2 v, float radians) {
    float c = std::cos(radians), s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

eng::Vec2 Vector2Extension::SetLength(eng::Vec2 v, float len) { return SetLength2(v, len * len); }

eng::Vec2 Vector2Extension::SetLength2(eng::Vec2 v, float len2) {
    float old = v.LengthSquared();
    if (old == 0.f || old == len2) return v;
    // Works on squared lengths, with zero excluded above as a divisor: (3, 4) with len2 100 scales
    // by sqrt(100 / 25) = 2 to (6, 8).
    return v * std::sqrt(len2 / old);
}

float Vector21::Atan2(eng::Vec2 v) { return std::atan2(v.y, v.x); }

}  // namespace game
