/*
 * Tracks how long each active ball has stayed around one place, to tell real travel from motion
 * that leads nowhere. Update keeps one record per ball, keyed by instance id, with two independent
 * timers; AreSettled only reads them. Update has to run first, because a fast ball above the floor
 * with no record counts as unsettled.
 */
#include "game/level/BallsSettleWatch.h"

#include <algorithm>

#include "engine/physics/Body.h"
#include "game/balls/BallsManager.h"
#include "game/balls/SmallBall.h"

namespace game {

void BallsSettleWatch::Update(const BallsManager& balls, float dt) {
    // Updated in place: only a ball new to the watch allocates; balls no longer active are dropped after.
    ++_frame;
    for (const auto& ref : balls.GetActiveBalls()) {
        const SmallBall* ball = ref.Get();
        const eng::phys::Body* body = ball ? ball->GetBody() : nullptr;
        if (!body) continue;
        const eng::Vec2 at = body->Position();
        const auto [it, fresh] = _spots.try_emplace(ball->InstanceId());
        Spot& spot = it->second;
        if (fresh) {
            spot = Fresh(at);
            spot.frame = _frame;
            continue;
        }
        if (spot.frame == _frame) continue;  // listed twice: the first counts
        spot.frame = _frame;
        // The centre stays put while the ball is within the radius, so slow drift adds up and
        // eventually restarts the timer.
        if (eng::Distance(spot.centre, at) <= CaughtRadius) {
            spot.seconds += dt;
        } else {
            spot.centre = at;
            spot.seconds = 0;
        }
        spot.regionMin = {std::min(spot.regionMin.x, at.x), std::min(spot.regionMin.y, at.y)};
        spot.regionMax = {std::max(spot.regionMax.x, at.x), std::max(spot.regionMax.y, at.y)};
        const eng::Vec2 extent = spot.regionMax - spot.regionMin;
        // With progressY at 5, falling to 3.9 restarts the stall timer, while rising does so only
        // once the region grows taller than WanderSize.
        if (extent.x > WanderSize || extent.y > WanderSize || at.y < spot.progressY - ProgressDrop) {
            spot.regionMin = spot.regionMax = at;
            spot.progressY = at.y;
            spot.stalledSeconds = 0;
        } else {
            spot.stalledSeconds += dt;
        }
    }
    // Records not stamped in this update belong to balls that left the active list or lost their
    // body.
    std::erase_if(_spots, [this](const auto& entry) { return entry.second.frame != _frame; });
}

bool BallsSettleWatch::AreSettled(const BallsManager& balls, float floorY) const {
    for (const auto& ref : balls.GetActiveBalls()) {
        const SmallBall* ball = ref.Get();
        const eng::phys::Body* body = ball ? ball->GetBody() : nullptr;
        // Slow balls, balls at or below the floor and those without a body never hold up settling.
        if (!body || body->Velocity().LengthSquared() <= MovingSpeedSquared || body->Position().y <= floorY) continue;
        const auto it = _spots.find(ball->InstanceId());
        if (it == _spots.end()) return false;
        // Either timer reaching its limit is enough to excuse a moving ball.
        if (it->second.seconds < CaughtSeconds && it->second.stalledSeconds < StallSeconds) return false;
    }
    return true;
}

}  // namespace game
