#pragma once
// Internal to the physics layer: what the world keeps per collider and per touching pair.
#include <box2d/box2d.h>

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace eng::phys {

class Body;
class Collider;

// Touching state of two colliders, counted over their pieces. `a` has the smaller id.
struct Pair {
    static constexpr std::uint32_t None = 0xFFFFFFFFu;
    Collider* a = nullptr;
    Collider* b = nullptr;
    std::uint64_t key = 0;
    std::uint32_t gen = 0;
    std::uint32_t nextA = None, prevA = None, nextB = None, prevB = None;
    int solverContacts = 0;        // touching solver contacts between their pieces
    std::uint64_t manualStep = 0;  // last step a non-dynamic pair was found touching
    bool alive = false;
    bool trigger = false;
    bool reported = false;   // enter emitted
    bool delivered = false;  // enter handed to receivers (exits only follow delivered enters)
    bool receivers = false;  // either side has components that take callbacks
    // Captured when the contact began (normal from a into b; velocity of b relative to a).
    int pointCount = 0;
    std::array<b2Vec2, 2> points{};
    std::array<float, 2> separations{};
    b2Vec2 normal{0, 0};
    b2Vec2 relativeVelocity{0, 0};
};

// A registered collider's place in the solver, its bookkeeping and its cached receivers.
struct ColliderRecord {
    Collider* collider = nullptr;
    std::uint32_t gen = 0;  // raised when the slot is freed
    Body* body = nullptr;   // attached body, null for static
    b2Body* solverBody = nullptr;
    bool ownsB2Body = false;  // static collider on a body of its own
    std::vector<b2Fixture*> fixtures;
    std::uint32_t firstPair = Pair::None;
    int layer = 0;
    int looseIndex = -1;  // checked per step: not on its body's entity
    std::uint64_t poseStamp = 0, scaleStamp = 0;
    Vec2 relPosition;  // frame in the body, for colliders below their body
    float relAngle = 0;
    bool attachDirty = false, shapeDirty = false, recreate = false, inDirtyList = false;
    bool hasReceivers = false;
    std::uint8_t wantedHooks = 0;  // callbacks some component of its entity or its body's entity may want
    std::uint64_t receiverStamp = ~0ull, bodyReceiverStamp = ~0ull, hooksStamp = ~0ull;
    std::uint32_t queryStamp = 0;
    int queryIndex = 0;
};

}  // namespace eng::phys
