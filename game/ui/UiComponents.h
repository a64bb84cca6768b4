#pragma once

namespace eng {
class TypeRegistry;
}

namespace game {

// Registers the component and asset types of game/ui/ by their authored names; called once at start-up.
void RegisterUiComponents(eng::TypeRegistry& registry);

}  // namespace game
