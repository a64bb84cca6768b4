/*
 * Declares a component that waits for one touch and then bursts, with its tunable fields
 * registered through Describe and its progress kept in two private one-way flags.
 */
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Event.h"
#include "engine/physics/CircleCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/routines/Routine.h"
#include "game/session/PlayContext.h"

namespace game {

class SmallBall;

// A dormant big ball of a border chunk: a small ball's touch makes it swell in that ball's colour and burst.
class BigInactiveBall : public eng::Component, public PlayContextUser {
public:
    int ballsAmount = 50;
    eng::Ref<eng::phys::CircleCollider> collider;
    eng::Ref<eng::gfx::MeshRenderer> meshRenderer;
    eng::Ref<eng::Entity> splashTemplate0;
    eng::Ref<eng::Entity> splashTemplate1;
    // Raised after the splashes and just before the small balls spawn; the passed ball is
    // destroyed at the end of the same burst, so listeners should not keep the reference.
    eng::Event<BigInactiveBall&> OnExplosion;

    template <class B>
    static void Describe(B& b) {
        b.Field("ballsAmount", &BigInactiveBall::ballsAmount)
            .Field("collider", &BigInactiveBall::collider)
            .Field("meshRenderer", &BigInactiveBall::meshRenderer)
            .Field("splashTemplate0", &BigInactiveBall::splashTemplate0)
            .Field("splashTemplate1", &BigInactiveBall::splashTemplate1);
    }

    int GetBallsAmount() const { return ballsAmount; }
    bool IsActivated() const { return _activated; }

    void Start() override;
    void OnContactEnter(const eng::phys::Collision& collision) override;

private:
    // The colour is taken by value because the coroutine outlives the call that starts it.
    eng::Routine Burst(eng::Color targetColor);
    // True from the first valid touch onward, so it covers the swelling as well as the burst.
    bool _activated = false;
    bool _burstSoundPlayed = false;
};

}  // namespace game
