#pragma once
#include "engine/core/Math.h"

namespace eng {
class Entity;
}

namespace eng::input {

// Finds the topmost UI raycast target under a screen point (implemented by the UI system).
class UiRaycaster {
public:
    virtual ~UiRaycaster() = default;
    // The entity of the topmost raycast target, or nullptr when no UI is under the point.
    virtual Entity* RaycastTopmost(Vec2 screenPosition) = 0;
};

}  // namespace eng::input
