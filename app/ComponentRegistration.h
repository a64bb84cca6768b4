#pragma once

namespace eng {
class TypeRegistry;
}

namespace game {

// Registers every component and asset type of the engine and the game: each module's registration
// function in turn, and the grid patterns the templates pack balls with. Every program that loads content (the game, the tests, the benchmarks, the tools)
// calls it once before loading anything.
void RegisterAllComponents(eng::TypeRegistry& registry);

}  // namespace game
