#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/session/PlayContext.h"

namespace eng::gfx {
class Animator;
class Camera;
}  // namespace eng::gfx

namespace game {

class SmallBall;

// A chest key spot in a chunk. A small ball in play that touches the shown key collects it: the key is
// stored at once, then flies from the play plane to its slot in the heads-up key row and is removed.
// The key's circle is no body of the physics world: the balls it touches are found from the balls
// registry after each physics step, so a key never changes how the balls move.
class LevelChestKey : public eng::Component, public PlayContextUser {
public:
    static constexpr std::string_view TriggerCollect = "collect";
    static constexpr float CollectTransitionDuration = 0.8f;
    // Distance (in the play plane) at which the flight ends.
    static constexpr float ArrivalDistance = 0.75f;

    eng::Ref<eng::Entity> collectEffect;
    eng::Ref<eng::gfx::Animator> animator;
    // The touch circle in the play plane, in the key's scale.
    float radius = 0.9f;

    template <class B>
    static void Describe(B& b) {
        b.Field("collectEffect", &LevelChestKey::collectEffect)
            .Field("animator", &LevelChestKey::animator)
            .Field("radius", &LevelChestKey::radius);
    }

    void Start() override;
    void Update(float dt) override;
    // Runs after the game manager has stepped the world (its order is later).
    void PhysicsStep(float fixedDt) override;
    int ExecutionOrder() const override { return 1000001; }
    // A ball that has just started touching the key: collects unless the ball is inactive.
    void OnBallEnter(const SmallBall& ball);

    // Collects now: stores the key, starts the collect animation and the flight to the row.
    void ProcessCollect();
    bool IsCollected() const { return _collected; }
    bool IsFlying() const { return _hasTarget; }

private:
    void FinishFlight();

    // Ids of the balls touching the key after the last step.
    std::vector<std::uint64_t> _touching;
    std::vector<std::uint64_t> _touchingNow;
    bool _collected = false;
    bool _hasTarget = false;
    int _targetOrdinal = 1;
    eng::Ref<eng::gfx::Camera> _camera;
    float _collectTransitionDelay = 0.4f;
    float _speed = -1.f;
};

}  // namespace game
