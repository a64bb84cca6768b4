#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Event.h"
#include "engine/physics/CircleCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/routines/Routine.h"
#include "game/session/PlayContext.h"

namespace game {

class SoundsManager;

// A big ball of the lasso chunk: enclosed by the rope, it swells and bursts into small balls.
class BigBall : public eng::Component, public PlayContextUser {
public:
    static constexpr int DefaultBallsCapacity = 60;
    static constexpr float ExplosionImpulse = 9.f;

    // How many small balls every big ball bursts into; the game manager sizes it for each level.
    static inline int SmallBallsCapacity = DefaultBallsCapacity;

    eng::Event<> OnFailureStateEvent;
    eng::Event<> OnInsideLassoEvent;
    eng::Event<> OnFinalEvent;
    eng::Ref<eng::phys::CircleCollider> collider;
    eng::Ref<eng::gfx::MeshRenderer> meshRenderer;
    eng::Ref<eng::Entity> splashTemplate0;
    eng::Ref<eng::Entity> splashTemplate1;

    template <class B>
    static void Describe(B& b) {
        b.Field("collider", &BigBall::collider)
            .Field("meshRenderer", &BigBall::meshRenderer)
            .Field("splashTemplate0", &BigBall::splashTemplate0)
            .Field("splashTemplate1", &BigBall::splashTemplate1);
    }

    void SetInsideLasso();
    bool IsInsideLasso() const { return _insideLasso; }
    // Starts the burst; at most once. The listener runs at the burst, before the small balls exist.
    void Explode(std::function<void()> listener = {});
    bool IsExploded() const { return _exploding; }
    void ShowFailureState(float delay);
    bool IsExploding() const { return _exploding; }

    void OnCreate() override;
    void Start() override;

private:
    eng::Routine Burst();

    std::function<void()> _listener;
    eng::Ref<SoundsManager> _soundsManager;
    bool _insideLasso = false;
    bool _exploding = false;
    eng::Color _endColor = eng::Color::White();
};

}  // namespace game
