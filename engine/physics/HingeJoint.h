#pragma once
#include "engine/physics/Joint.h"

namespace eng::phys {

// A pin. The joint angle is the own body's turn relative to the connected body since the joint was first
// built (degrees, counter-clockwise positive); limits keep it within [lowerAngle, upperAngle].
class HingeJoint : public Joint {
public:
    template <class B>
    static void Describe(B& b) {
        Joint::Describe(b);
        b.Field("useLimits", &HingeJoint::useLimits);
        b.Field("lowerAngle", &HingeJoint::lowerAngle);
        b.Field("upperAngle", &HingeJoint::upperAngle);
    }
    bool UseLimits() const { return useLimits; }
    void SetUseLimits(bool value);
    float LowerAngle() const { return lowerAngle; }
    float UpperAngle() const { return upperAngle; }
    void SetLimits(float lowerDeg, float upperDeg);
    float JointAngle() const;

protected:
    b2Joint* Build(const Frame& frame) override;

private:
    bool useLimits = false;
    float lowerAngle = 0;
    float upperAngle = 0;
};

}  // namespace eng::phys
