#pragma once

namespace eng {
class TypeRegistry;
}

namespace game {

// Registers the component and asset types of game/flow/ by their authored names; called once at start-up.
void RegisterFlowComponents(eng::TypeRegistry& registry);

}  // namespace game
