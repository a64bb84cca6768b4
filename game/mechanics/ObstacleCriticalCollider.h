#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/mechanics/Obstacle.h"

namespace game {

// The part of an obstacle that the closing lasso looks for (on "ObstacleCriticalCollider").
class ObstacleCriticalCollider : public eng::Component {
public:
    eng::Ref<Obstacle> obstacle;

    template <class B>
    static void Describe(B& b) {
        b.Field("obstacle", &ObstacleCriticalCollider::obstacle);
    }
    Obstacle* GetObstacle() const { return obstacle.Get(); }
};

}  // namespace game
