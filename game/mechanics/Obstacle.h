#pragma once
#include "engine/core/Component.h"

namespace game {

// An obstacle of the lasso chunk. Once the lasso part is over it no longer touches the balls.
class Obstacle : public eng::Component {
public:
    template <class B>
    static void Describe(B&) {}

    // Moves the obstacle and its colliders below it onto the layer.
    void SetLayerRecursively(int layer);
};

}  // namespace game
