/*
 * Sets up and tears down the physics world and reads scale and angle from transforms. The
 * constructor makes the world its own solver's listener and contact filter, adds a ground body and
 * copies the layer masks. The destructor clears the links that colliders, bodies and joints hold
 * to the world, so a component that outlives it no longer points into it.
 */
#include "engine/physics/World.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace eng::phys {

// ---------------------------------------------------------------------------------------------- life

World::World() : _b2(b2Vec2(0.f, -9.81f)) {
    _b2.SetContactListener(this);
    _b2.SetContactFilter(this);
    _b2.SetDestructionListener(this);
    b2BodyDef ground;
    _ground = _b2.CreateBody(&ground);
    for (int i = 0; i < LayerCount; ++i) _matrix[static_cast<std::size_t>(i)] = Layers::CollisionMask(i);
    _pairs.reserve(1024);
    _events.reserve(1024);
}

bool World::IsEmpty() const {
    if (!_bodies.empty() || !_joints.empty() || !_loose.empty()) return false;
    // A slot can sit in the vector with a null collider, so the vector's size proves nothing.
    return std::none_of(_slots.begin(), _slots.end(),
                        [](const ColliderRecord& s) { return s.collider != nullptr; });
}

World::~World() {
    // _b2 is declared before the records and so destroyed after them; with the listeners detached
    // it cannot call back into them.
    _b2.SetContactListener(nullptr);
    _b2.SetDestructionListener(nullptr);
    // The components may outlive the world: cut their links; the solver frees its own objects.
    for (auto& s : _slots) {
        if (Collider* c = s.collider) {
            c->_world = nullptr;
            c->_slot = -1;
        }
    }
    for (auto& r : _bodies) {
        r.body->_world = nullptr;
        r.body->_b2 = nullptr;
        r.body->_index = -1;
        r.body->_colliders.clear();
        r.body->_inMoveList = false;
    }
    for (Joint* j : _joints) {
        j->_world = nullptr;
        j->_b2 = nullptr;
        j->_index = -1;
    }
}

// ---------------------------------------------------------------------------------------------- frames

Vec2 World::ShapeScale(const Transform& t) {
    return t.LossyScale().XY();
}

float World::ZAngleRad(const Transform& t) {
    return t.Rotation().EulerAngles().z * Deg2Rad;
}

}  // namespace eng::phys
