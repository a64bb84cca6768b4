#pragma once
#include <cstdint>
#include <optional>
#include <unordered_set>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/routines/Routine.h"
#include "engine/tween/Tween.h"
#include "game/session/PlayContext.h"

namespace eng::gfx {
class Camera;
class Text3D;
}

namespace game {

class CollisionDetectorOnlyEnter;
class SmallBall;

// A gate that turns each entering ball into `multiplier` balls. The entering ball goes on; an inactive
// copy of it is queued, and the new balls are made from the copy over the next frames, at most
// `spawnLimit` queue units a frame.
class ComponentMultiplier : public eng::Component, public PlayContextUser {
public:
    static constexpr float Cooldown = 0.5f;
    static constexpr float NewBallSolidDelay = 0.1f;
    static constexpr float BurstLifetime = 2.f;

    // A ball this gate has handled, and how long until it may be handled again.
    struct BallCooldown {
        BallCooldown(SmallBall& ball, float timeLeft);
        eng::Ref<SmallBall> Ball;
        std::uint64_t BallId = 0;
        float TimeLeft = 0;
    };

    int multiplier = 2;
    eng::Ref<CollisionDetectorOnlyEnter> collisionDetector;
    eng::Ref<eng::gfx::Text3D> label;
    eng::Ref<eng::Entity> particleSystem;
    bool affectBallOnlyOnce = true;
    int spawnLimit = 5;

    template <class B>
    static void Describe(B& b) {
        b.Field("multiplier", &ComponentMultiplier::multiplier)
            .Field("collisionDetector", &ComponentMultiplier::collisionDetector)
            .Field("label", &ComponentMultiplier::label)
            .Field("particleSystem", &ComponentMultiplier::particleSystem)
            .Field("affectBallOnlyOnce", &ComponentMultiplier::affectBallOnlyOnce)
            .Field("spawnLimit", &ComponentMultiplier::spawnLimit);
    }

    // Queue units still to be produced, over all entries.
    int GetQueuedUnits() const;
    int GetQueueLength() const;
    bool IsInCooldown(const SmallBall& ball) const;
    const eng::tw::Tween& GetLabelTween() const { return _labelTween; }

    void OnCreate() override;
    void Update(float dt) override;
    void PhysicsStep(float fixedDt) override;
    void OnDestroy() override;

private:
    struct QueueEntry {
        eng::Ref<SmallBall> copy;
        int units = 0;
    };

    void OnBallEnter(eng::phys::Collider& other);
    void PutInCooldown(SmallBall& ball);
    void AddToQueue(SmallBall& copy, int units);
    std::optional<std::size_t> FirstSlot() const;
    void ProductionPass(std::size_t slot, int limit);
    void RemoveEntry(std::size_t slot);
    void PlayPassAnimation(SmallBall& ball);
    void PlaySpawnAnimation(SmallBall& ball);
    void PlayBurst(eng::Vec3 position, eng::Color color);
    eng::Routine MakeSolid(eng::Ref<SmallBall> ball);

    std::vector<BallCooldown> _ballsInCooldown;
    std::unordered_set<std::uint64_t> _ballsInCooldownIndex;
    std::vector<std::optional<QueueEntry>> ballsInQueue;
    std::vector<std::size_t> _freeSlots;
    eng::Entity* _multiplierPanel = nullptr;
    eng::tw::Tween _labelTween;
    eng::Ref<eng::gfx::Camera> _camera;
    eng::Vec3 _multiplierPanelPosition;
    eng::Vec3 _camPosition;
    float _labelOriginalScale = 1;
};

}  // namespace game
