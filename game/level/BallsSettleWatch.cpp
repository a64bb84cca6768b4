#include "game/level/BallsSettleWatch.h"

#include "engine/physics/Body.h"
#include "game/balls/BallsManager.h"
#include "game/balls/SmallBall.h"

namespace game {

void BallsSettleWatch::Update(const BallsManager& balls, float dt) {
    std::unordered_map<std::uint64_t, Spot> next;
    next.reserve(balls.GetActiveBalls().size());
    for (const auto& ref : balls.GetActiveBalls()) {
        const SmallBall* ball = ref.Get();
        const eng::phys::Body* body = ball ? ball->GetBody() : nullptr;
        if (!body) continue;
        const eng::Vec2 at = body->Position();
        Spot spot{at, 0};
        if (auto it = _spots.find(ball->InstanceId()); it != _spots.end() && eng::Distance(it->second.centre, at) <= CaughtRadius)
            spot = {it->second.centre, it->second.seconds + dt};
        next.emplace(ball->InstanceId(), spot);
    }
    _spots = std::move(next);
}

bool BallsSettleWatch::AreSettled(const BallsManager& balls, float floorY) const {
    for (const auto& ref : balls.GetActiveBalls()) {
        const SmallBall* ball = ref.Get();
        const eng::phys::Body* body = ball ? ball->GetBody() : nullptr;
        if (!body || body->Velocity().LengthSquared() <= MovingSpeedSquared || body->Position().y <= floorY) continue;
        const auto it = _spots.find(ball->InstanceId());
        if (it == _spots.end() || it->second.seconds < CaughtSeconds) return false;
    }
    return true;
}

}  // namespace game
