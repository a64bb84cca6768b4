#pragma once
#include <cstdint>

#include "engine/content/FieldTraits.h"
#include "engine/core/Math.h"

namespace eng::phys {

class Body;
class Collider;

enum class BodyType { Dynamic, Kinematic, Static };
enum class ForceMode { Force, Impulse };

// One point of a solid contact. The normal points from the other collider into `collider`.
struct ContactPoint {
    Vec2 point;
    Vec2 normal;
    float separation = 0;
    Collider* collider = nullptr;
    Collider* otherCollider = nullptr;
};

struct RaycastHit {
    Collider* collider = nullptr;
    Vec2 point;
    Vec2 normal;
    float distance = 0;
    float fraction = 0;  // distance / the ray's length
    explicit operator bool() const { return collider != nullptr; }
};

}  // namespace eng::phys

LASSODROP_ENUM_NAMES(eng::phys::BodyType, "Dynamic", "Kinematic", "Static");
