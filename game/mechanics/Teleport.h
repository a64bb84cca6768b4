#pragma once
#include <set>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/routines/Routine.h"
#include "game/session/PlayContext.h"

namespace game {

class SmallBall;

// Swallows a ball and shoots it out near its other end: a look-alike copy shrinks into the entrance
// while the ball grows at the exit.
class Teleport : public eng::Component, public PlayContextUser {
public:
    static constexpr float TeleportationTime = 0.5f;
    static constexpr float ExitRadius = 2;

    eng::Ref<eng::Entity> OtherEnd;
    float ShootForce = 5;

    template <class B>
    static void Describe(B& b) {
        b.Field("OtherEnd", &Teleport::OtherEnd).Field("ShootForce", &Teleport::ShootForce);
    }

    bool IsInTransit(const eng::Entity& object) const { return _teleportingBalls.contains(object.InstanceId()); }
    int GetTransitCount() const { return static_cast<int>(_teleportingBalls.size()); }

    void OnTriggerEnter(eng::phys::Collider& other) override;

private:
    eng::Routine Transfer(eng::Ref<SmallBall> ball);
    eng::Routine AllowSoundAfter(float delay);
    void PlaySound();

    std::set<std::uint64_t> _teleportingBalls;
    bool _canPlay = false;
};

}  // namespace game
