#pragma once
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Event.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/mechanics/BombTrigger.h"
#include "game/session/PlayContext.h"

namespace game {

class SessionData;

// Flies along its up axis and explodes on its first contact, popping the balls in range that no solid
// thing (a drawn line, a wall) shields.
class Rocket : public eng::Component, public PlayContextUser, public BombTrigger {
public:
    static constexpr float SpinSpeed = 100;

    eng::Ref<eng::phys::Body> rigidbody;
    float speed = 12;
    eng::Ref<eng::Entity> explosionParticles;
    eng::Ref<eng::Entity> startParticles;
    eng::Ref<eng::Entity> body;
    eng::Ref<eng::phys::Collider> rocketCollider;
    float explosionRange = 3;

    template <class B>
    static void Describe(B& b) {
        b.Field("rigidbody", &Rocket::rigidbody)
            .Field("speed", &Rocket::speed)
            .Field("explosionParticles", &Rocket::explosionParticles)
            .Field("startParticles", &Rocket::startParticles)
            .Field("body", &Rocket::body)
            .Field("rocketCollider", &Rocket::rocketCollider)
            .Field("explosionRange", &Rocket::explosionRange);
    }

    void Init(SessionData* session);
    void Explode();
    // A solid, non-bomb-interactable thing lies between the rocket and the point.
    bool IsShielded(eng::Vec2 target);
    bool IsEndLevelCondition() const { return _isEndLevelCondition; }

    void Update(float dt) override;
    void OnContactEnter(const eng::phys::Collision& collision) override;

private:
    void CheckEnd();

    SessionData* _sessionData = nullptr;
    eng::Subscription _stateSubscription;
    bool _isEndLevelCondition = false;
    bool _isHavingCollision = false;
    std::array<eng::phys::RaycastHit, 10> _raycastHit2Ds{};
};

}  // namespace game
