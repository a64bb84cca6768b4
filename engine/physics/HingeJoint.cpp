/*
 * Builds a Box2D revolute joint and keeps its angle limits in step with the fields. Limit changes
 * go straight to a built joint without a rebuild; before that only the fields change, and Build
 * reads them later. Angles are degrees here and radians in Box2D.
 */
#include "engine/physics/HingeJoint.h"

#include <algorithm>

#include "engine/physics/World.h"

namespace eng::phys {

b2Joint* HingeJoint::Build(const Frame& f) {
    b2RevoluteJointDef d;
    d.bodyA = f.bodyA;
    d.bodyB = f.bodyB;
    d.localAnchorA.Set(f.anchorA[0], f.anchorA[1]);
    d.localAnchorB.Set(f.anchorB[0], f.anchorB[1]);
    d.referenceAngle = f.referenceAngle;
    d.enableLimit = useLimits;
    // Box2D requires lower <= upper, so reversed limits are sorted: 45 and -30 become -30 to 45.
    d.lowerAngle = std::min(lowerAngle, upperAngle) * Deg2Rad;
    d.upperAngle = std::max(lowerAngle, upperAngle) * Deg2Rad;
    d.collideConnected = EnableCollision();
    return f.world->CreateJoint(&d);
}

void HingeJoint::SetUseLimits(bool value) {
    useLimits = value;
    if (_b2) {
        static_cast<b2RevoluteJoint*>(_b2)->EnableLimit(value);
        _b2->GetBodyB()->SetAwake(true);
    }
}

void HingeJoint::SetLimits(float lowerDeg, float upperDeg) {
    lowerAngle = lowerDeg;
    upperAngle = upperDeg;
    if (_b2) {
        static_cast<b2RevoluteJoint*>(_b2)->SetLimits(std::min(lowerDeg, upperDeg) * Deg2Rad,
                                                      std::max(lowerDeg, upperDeg) * Deg2Rad);
        _b2->GetBodyB()->SetAwake(true);
    }
}

// An unbuilt joint reads 0, the same as one at its reference angle.
float HingeJoint::JointAngle() const {
    return _b2 ? static_cast<b2RevoluteJoint*>(_b2)->GetJointAngle() * Rad2Deg : 0.f;
}

}  // namespace eng::phys
