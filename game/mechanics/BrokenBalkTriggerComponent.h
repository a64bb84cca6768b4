#pragma once
#include "engine/core/Component.h"
#include "game/mechanics/BrokenBalkTrigger.h"

namespace game {

// A body (a weight) that takes `pointsOnHit` off a breakable beam it hits.
class BrokenBalkTriggerComponent : public eng::Component, public BrokenBalkTrigger {
public:
    int pointsOnHit = 5;

    template <class B>
    static void Describe(B& b) {
        b.Field("pointsOnHit", &BrokenBalkTriggerComponent::pointsOnHit);
    }

    int GetPointsOnBalkHit() const override { return pointsOnHit; }
};

}  // namespace game
