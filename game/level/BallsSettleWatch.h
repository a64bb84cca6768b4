#pragma once
#include <cstdint>
#include <unordered_map>

#include "engine/core/Math.h"

namespace game {

class BallsManager;

// Whether the balls of a stage have come to rest: no active ball above the floor moves faster than
// 1 unit/s, except one that goes nowhere however fast it moves:
// - a caught one has kept within CaughtRadius of one spot for CaughtSeconds (held by a magnet, jammed in
//   a neck, rattling against an edge);
// - a stalled one has kept within a WanderSize square and has not come ProgressDrop lower for StallSeconds
//   (carried to and fro by a moving platform, juggled by a spinning wheel, hovering in a fan's stream).
class BallsSettleWatch {
public:
    static constexpr float MovingSpeedSquared = 1.f;
    static constexpr float CaughtRadius = 1.f;
    static constexpr float CaughtSeconds = 1.f;
    static constexpr float WanderSize = 10.f;
    static constexpr float ProgressDrop = 1.f;
    static constexpr float StallSeconds = 4.f;

    // Once a frame while the stage is watched.
    void Update(const BallsManager& balls, float dt);
    bool AreSettled(const BallsManager& balls, float floorY) const;

private:
    struct Spot {
        eng::Vec2 centre;
        float seconds = 0;
        // The region the ball has kept to, the height it must get below to progress, time since it did.
        eng::Vec2 regionMin, regionMax;
        float progressY = 0;
        float stalledSeconds = 0;
        std::uint64_t frame = 0;  // the last update that saw the ball
    };
    static Spot Fresh(eng::Vec2 at) { return {at, 0, at, at, at.y, 0, 0}; }
    std::unordered_map<std::uint64_t, Spot> _spots;
    std::uint64_t _frame = 0;
};

}  // namespace game
