#pragma once

namespace eng {
class TypeRegistry;
}

namespace game {

// Registers the component and asset types of game/border/ by their authored names; called once at start-up.
void RegisterBorderComponents(eng::TypeRegistry& registry);

}  // namespace game
