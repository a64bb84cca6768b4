#pragma once

namespace eng {
class TypeRegistry;
}

namespace game {

// Registers the component and asset types of game/services/ by their authored names; called once at start-up.
void RegisterServicesComponents(eng::TypeRegistry& registry);

}  // namespace game
