#pragma once
#include "engine/core/Math.h"

namespace game {

// 2D vector arithmetic; angles in degrees unless radians are named.
class Vector2Extension {
public:
    // atan2(v.y, v.x) mapped to [0, 360).
    static float Angle(eng::Vec2 v);
    // Signed angle from v to reference.
    static float Angle(eng::Vec2 v, eng::Vec2 reference);
    static eng::Vec2 SetAngle(eng::Vec2 v, float degrees);
    static eng::Vec2 SetAngleRad(eng::Vec2 v, float radians);
    // Counter-clockwise.
    static eng::Vec2 RotateRad(eng::Vec2 v, float radians);
    // A zero vector, or one already of that length, comes back unchanged.
    static eng::Vec2 SetLength(eng::Vec2 v, float len);
    static eng::Vec2 SetLength2(eng::Vec2 v, float len2);
    static eng::Vec2 Scl(eng::Vec2 v, float s) { return v * s; }
    static float Crs(eng::Vec2 v, eng::Vec2 w) { return v.x * w.y - v.y * w.x; }
    static float Dot(eng::Vec2 v, eng::Vec2 w) { return v.x * w.x + v.y * w.y; }
};

class Vector21 {
public:
    static float Atan2(eng::Vec2 v);
    static float Atan2Deg(eng::Vec2 v) { return Atan2(v) * 57.29578f; }
};

}  // namespace game
