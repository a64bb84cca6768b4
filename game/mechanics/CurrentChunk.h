#pragma once
#include "game/session/BorderPhaseState.h"

namespace eng {
class Entity;
}

namespace game {

class SessionData;

// Whether an object lies in the chunk being played.
class CurrentChunk {
public:
    // The object is the current chunk's object or lies below it.
    static bool Contains(const SessionData& session, const eng::Entity& object);
    // In the border phase with that state, and the object inside the current chunk.
    static bool IsBorderStateHere(const SessionData& session, const eng::Entity& object, BorderPhaseState state);
};

}  // namespace game
