#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace eng {
class Entity;
}

namespace eng::input {

// Finds the world objects under a screen point (the game wires it to the main camera and the physics
// point query). Screen pixels as in PointerEventData.
class WorldPicker {
public:
    virtual ~WorldPicker() = default;
    // Appends the entities whose colliders contain the point, topmost first. Triggers count.
    virtual void Pick(Vec2 screenPosition, std::vector<Entity*>& out) = 0;
};

}  // namespace eng::input
