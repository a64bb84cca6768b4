/*
 * Keeps what a rocket gun is given and what it tracks while firing. The rocket, spawn point,
 * cooldown and mesh come in through Describe. The subscription, routine handle and sequence are
 * live resources, and OnDestroy releases the subscription and the sequence.
 */
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Event.h"
#include "engine/routines/Routine.h"
#include "engine/tween/Sequence.h"
#include "game/mechanics/BombTrigger.h"
#include "game/session/PlayContext.h"

namespace game {

class SessionData;

// Fires a rocket along its up axis every cooldown (unscaled seconds) while its chunk is played; it stops
// when that chunk succeeds.
class RocketGun : public eng::Component, public PlayContextUser, public BombTrigger {
public:
    // Copied for each shot; while it is empty nothing is fired.
    eng::Ref<eng::Entity> rocket;
    // Optional; without it rockets start at the gun's own position.
    eng::Ref<eng::Entity> spawn;
    float cooldown = 2;
    eng::Ref<eng::Entity> meshHolder;
    eng::Event<> OnHideTrajectory;

    template <class B>
    static void Describe(B& b) {
        b.Field("rocket", &RocketGun::rocket)
            .Field("spawn", &RocketGun::spawn)
            .Field("cooldown", &RocketGun::cooldown)
            .Field("meshHolder", &RocketGun::meshHolder);
    }

    bool IsShooting() const { return isShooting; }
    int GetFiredCount() const { return _fired; }

    void Start() override;
    void OnDestroy() override;

private:
    void CheckState();
    eng::Routine Shooting();
    void Fire();

    SessionData* _sessionData = nullptr;
    eng::Subscription _stateSubscription;
    // Guards both the start of the routine and each single shot.
    bool isShooting = false;
    eng::RoutineHandle _shootingRoutine;
    eng::tw::Sequence _shot;
    // Goes up for each copy created, even one without a Rocket component.
    int _fired = 0;
};

}  // namespace game
