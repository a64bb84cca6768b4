#pragma once
#include "engine/core/Component.h"

namespace eng::phys {

class World;

// Base of the physics components (bodies, colliders, joints). They take no contact callbacks themselves,
// so an entity holding only these has nobody to deliver contacts to.
class PhysicsComponent : public Component {
protected:
    World* _world = nullptr;  // set while registered with a world
    friend class World;
};

}  // namespace eng::phys
