#pragma once

namespace eng {
class TypeRegistry;
}

namespace game {

// Registers the component and asset types of game/level/ by their authored names; called once at start-up.
void RegisterLevelComponents(eng::TypeRegistry& registry);

}  // namespace game
