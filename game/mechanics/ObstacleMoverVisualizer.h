#pragma once
#include "engine/core/Component.h"

namespace game {

// Draws the path of its object with the object's line renderer.
class ObstacleMoverVisualizer : public eng::Component {
public:
    template <class B>
    static void Describe(B&) {}

    void Start() override;
};

}  // namespace game
