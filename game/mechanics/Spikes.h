#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/mechanics/BombInteractable.h"

namespace game {

// Spikes pop balls that land on their sharp side (local up) and burst apart in a blast.
class Spikes : public eng::Component, public BombInteractable {
public:
    eng::Ref<eng::Entity> spikeParticles;

    template <class B>
    static void Describe(B& b) {
        b.Field("spikeParticles", &Spikes::spikeParticles);
    }

    void OnContactEnter(const eng::phys::Collision& collision) override;
    void OnBombExplosion(eng::Vec2 bombPosition) override;
};

}  // namespace game
