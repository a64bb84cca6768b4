#pragma once
#include "game/level/ChunkType.h"

namespace eng {
class Component;
}

namespace game {

// What both chunk components answer.
class Chunk {
public:
    virtual ~Chunk() = default;
    virtual ChunkType GetChunkType() const = 0;
    virtual eng::Component& GetBehaviour() = 0;
};

}  // namespace game
