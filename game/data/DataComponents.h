#pragma once

namespace eng {
class TypeRegistry;
}

namespace game {

// Registers the component and asset types of game/data/ by their authored names; called once at start-up.
void RegisterDataComponents(eng::TypeRegistry& registry);

}  // namespace game
