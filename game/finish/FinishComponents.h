#pragma once

namespace eng {
class TypeRegistry;
}

namespace game {

// Registers the component and asset types of game/finish/ by their authored names; called once at start-up.
void RegisterFinishComponents(eng::TypeRegistry& registry);

}  // namespace game
