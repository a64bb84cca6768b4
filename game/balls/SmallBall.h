#pragma once
#include "engine/content/FieldTraits.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/balls/BallLayersUtil.h"

namespace eng::phys {
class Body;
class CircleCollider;
}  // namespace eng::phys

namespace game {

class BallsManager;

// A small ball: a dynamic body once active; an inactive one waits, frozen, until an active ball touches it.
class SmallBall : public eng::Component {
public:
    enum class BallState { Active = 0, Activating = 1, Inactive = 2 };

    static constexpr float DefaultColliderRadius = 0.5f;
    static constexpr float ActivationDelay = 0.05f;
    static constexpr float DisableCollisionDuration = 0.1f;

    eng::Ref<eng::phys::Body> rb;
    eng::Ref<eng::phys::CircleCollider> collider;
    BallState state = BallState::Active;

    template <class B>
    static void Describe(B& b) {
        b.Field("rb", &SmallBall::rb).Field("collider", &SmallBall::collider).Field("state", &SmallBall::state);
    }

    // Puts the ball on the layer and at its depth, and remembers the layer as its own.
    void Init(const BallLayersUtil::BallLayerInfo& layerInfo);
    // Keeps the current layer as its own.
    void Init();

    void SetBallScale(float scale);
    void ScaleColliderRadius(float rate);
    void ResetColliderRadius();
    BallState GetState() const { return state; }
    eng::phys::Body* GetBody() const { return rb.Get(); }
    eng::phys::CircleCollider* Collider() const { return collider.Get(); }
    int GetDefaultLayer() const { return _defaultLayer; }

    // Destroys the ball through its registry.
    void Pop(eng::Vec2 direction);
    void RemoveBall();
    // Passes through other balls for a moment.
    void TemporaryDisableCollisionWithBalls();
    // Wakes an inactive ball (an active ball touched it).
    void Activate(SmallBall& activator);

    void Update(float dt) override;
    void OnContactEnter(const eng::phys::Collision& collision) override;

    // Set by the registry when the ball is registered.
    void SetBallsManager(BallsManager* manager) { _ballsManager = manager; }

private:
    void SetState(BallState newState);
    void ProcessCollision(eng::Entity& other);
    eng::Routine ActivationRoutine();

    int _defaultLayer = 0;
    float _disableCollisionDuration = 0;
    BallsManager* _ballsManager = nullptr;
};

}  // namespace game

LASSODROP_ENUM_NAMES(game::SmallBall::BallState, "Active", "Activating", "Inactive");
