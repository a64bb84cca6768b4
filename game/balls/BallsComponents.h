#pragma once

namespace eng {
class TypeRegistry;
}

namespace game {

// Registers the component and asset types of game/balls/ by their authored names; called once at start-up.
void RegisterBallsComponents(eng::TypeRegistry& registry);

}  // namespace game
