#pragma once

namespace eng {
class TypeRegistry;
}

namespace game {

// Registers the component and asset types of game/mechanics/ by their authored names; called once at start-up.
void RegisterMechanicsComponents(eng::TypeRegistry& registry);

}  // namespace game
