#pragma once

namespace game {

// One chunk of an assembled level in play order. Placeholder until level assembly fills in the chunk,
// its connectors and its finish; the session only hands these records out by index.
class ChunkInfo {};

}  // namespace game
