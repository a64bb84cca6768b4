#pragma once

namespace eng {
class TypeRegistry;
}

namespace game {

// Registers the component and asset types of game/lasso/ by their authored names; called once at start-up.
void RegisterLassoComponents(eng::TypeRegistry& registry);

}  // namespace game
