#pragma once
#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "game/session/PlayContext.h"

namespace game {

// Wraps the balls that enter it in a rising bubble.
class BubbleZone : public eng::Component, public PlayContextUser {
public:
    eng::Ref<eng::Entity> sphere;

    template <class B>
    static void Describe(B& b) {
        b.Field("sphere", &BubbleZone::sphere);
    }

    void OnTriggerEnter(eng::phys::Collider& other) override;
};

}  // namespace game
