#pragma once
#include <array>
#include <span>

#include "engine/physics/PhysicsTypes.h"

namespace game {

// The shared scratch buffers of every non-allocating physics query in the game. Their content is valid
// only until the next query: read the results before issuing another one.
class Physics2DUtils {
public:
    static constexpr std::size_t CollidersCapacity = 500;
    static constexpr std::size_t ContactPointsCapacity = 50;

    static std::span<eng::phys::Collider*> TmpColliders() { return _tmpColliders; }
    static std::span<eng::phys::ContactPoint> TmpContactPoints() { return _tmpContactPoints; }

private:
    static inline std::array<eng::phys::Collider*, CollidersCapacity> _tmpColliders{};
    static inline std::array<eng::phys::ContactPoint, ContactPointsCapacity> _tmpContactPoints{};
};

}  // namespace game
