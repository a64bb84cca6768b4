/*
 * Builds a Box2D distance joint from the prepared frame; setters store their value and mark the
 * joint for a rebuild.
 */
#include "engine/physics/DistanceJoint.h"

#include <algorithm>

#include "engine/physics/World.h"

namespace eng::phys {

b2Joint* DistanceJoint::Build(const Frame& f) {
    b2DistanceJointDef d;
    d.bodyA = f.bodyA;
    d.bodyB = f.bodyB;
    d.localAnchorA.Set(f.anchorA[0], f.anchorA[1]);
    d.localAnchorB.Set(f.anchorB[0], f.anchorB[1]);
    if (autoConfigureDistance) {
        b2Vec2 delta(f.worldAnchorB[0] - f.worldAnchorA[0], f.worldAnchorB[1] - f.worldAnchorA[1]);
        // Stored in the field, so Distance() reports the measured value: anchors at (0, 0) and (3,
        // 4) give 5.
        distance = delta.Length();
    }
    float length = std::max(distance, b2_linearSlop);
    d.length = length;
    // A minimum below the maximum lets the anchors move closer, like a rope; equal limits act as a
    // rod.
    d.minLength = maxDistanceOnly ? b2_linearSlop : length;
    d.maxLength = length;
    d.stiffness = 0;
    d.damping = 0;
    d.collideConnected = EnableCollision();
    return f.world->CreateJoint(&d);
}

// While automatic distance is on, the rebuild measures again and replaces this value.
void DistanceJoint::SetDistance(float value) {
    distance = value;
    MarkDirty();
}
// Switching off needs no rebuild, because the last measured distance stays in the field.
void DistanceJoint::SetAutoConfigureDistance(bool value) {
    autoConfigureDistance = value;
    if (value) MarkDirty();
}
void DistanceJoint::SetMaxDistanceOnly(bool value) {
    maxDistanceOnly = value;
    MarkDirty();
}

}  // namespace eng::phys
