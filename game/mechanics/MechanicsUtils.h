#pragma once

namespace eng {
class Entity;
}

namespace game {

class SessionData;

// What the mechanics ask of the running attempt.
class MechanicsUtils {
public:
    // The attempt's session; none outside a started game scene.
    static SessionData* FindSessionData();
    // The object is the current chunk's object or lies below it.
    static bool IsInsideCurrentChunk(const eng::Entity& object, const SessionData& session);
    static bool IsSound();
};

}  // namespace game
