/*
 * Ties the names used in authored content to the C++ component classes by making one registry
 * entry per class. A new physics component needs its header included and a line added here.
 */
#include "engine/physics/PhysicsComponents.h"

#include "engine/content/TypeBuilder.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/DistanceJoint.h"
#include "engine/physics/EdgeCollider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PolygonCollider.h"

namespace eng::phys {

void RegisterPhysicsComponents(eng::TypeRegistry& registry) {
    // The string is passed separately from the class, so renaming the class keeps the authored
    // name, while editing the string changes it.
    eng::RegisterType<eng::phys::Body>(registry, "Body");
    eng::RegisterType<eng::phys::BoxCollider>(registry, "BoxCollider");
    eng::RegisterType<eng::phys::CircleCollider>(registry, "CircleCollider");
    eng::RegisterType<eng::phys::DistanceJoint>(registry, "DistanceJoint");
    eng::RegisterType<eng::phys::EdgeCollider>(registry, "EdgeCollider");
    eng::RegisterType<eng::phys::FixedJoint>(registry, "FixedJoint");
    eng::RegisterType<eng::phys::HingeJoint>(registry, "HingeJoint");
    eng::RegisterType<eng::phys::PolygonCollider>(registry, "PolygonCollider");
}

}  // namespace eng::phys
