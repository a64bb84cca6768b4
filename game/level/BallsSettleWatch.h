#pragma once
#include <cstdint>
#include <unordered_map>

#include "engine/core/Math.h"

namespace game {

class BallsManager;

// Whether the balls of a stage have come to rest: no active ball above the floor moves faster than
// 1 unit/s, except a caught one, which has kept within CaughtRadius of one spot for CaughtSeconds
// (held by a magnet, jammed in a neck, rattling against an edge) and goes nowhere however fast it jitters.
class BallsSettleWatch {
public:
    static constexpr float MovingSpeedSquared = 1.f;
    static constexpr float CaughtRadius = 1.f;
    static constexpr float CaughtSeconds = 1.f;

    // Once a frame while the stage is watched.
    void Update(const BallsManager& balls, float dt);
    bool AreSettled(const BallsManager& balls, float floorY) const;

private:
    struct Spot {
        eng::Vec2 centre;
        float seconds = 0;
    };
    std::unordered_map<std::uint64_t, Spot> _spots;
};

}  // namespace game
