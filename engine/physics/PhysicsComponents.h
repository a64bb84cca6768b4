#pragma once

namespace eng {
class TypeRegistry;
}

namespace eng::phys {

// Registers the component and asset types of engine/physics/ by their authored names; called once at start-up.
void RegisterPhysicsComponents(eng::TypeRegistry& registry);

}  // namespace eng::phys
