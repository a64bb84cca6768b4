#pragma once

namespace game {

// The grid patterns the level templates pack balls with: "hex" (rows shifted by half a spacing,
// 0.866 spacings apart) and "disc" (a sunflower disc around the node's origin, about one ball per
// spacing squared; it needs no columns). Registered at start-up with the component types.
void RegisterBallPackings();

}  // namespace game
