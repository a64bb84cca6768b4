/*
 * Builds a Box2D weld joint from the prepared anchors and reference angle; zero stiffness and
 * damping make the weld rigid instead of springy.
 */
#include "engine/physics/FixedJoint.h"

#include "engine/physics/World.h"

namespace eng::phys {

b2Joint* FixedJoint::Build(const Frame& f) {
    b2WeldJointDef d;
    d.bodyA = f.bodyA;
    d.bodyB = f.bodyB;
    d.localAnchorA.Set(f.anchorA[0], f.anchorA[1]);
    d.localAnchorB.Set(f.anchorB[0], f.anchorB[1]);
    d.referenceAngle = f.referenceAngle;
    d.stiffness = 0;
    d.damping = 0;
    d.collideConnected = EnableCollision();
    return f.world->CreateJoint(&d);
}

}  // namespace eng::phys
