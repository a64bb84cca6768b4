#pragma once
#include "engine/physics/Joint.h"

namespace eng::phys {

// Keeps the anchors at `distance` (at most `distance` with maxDistanceOnly). With automatic distance the
// distance is taken from the poses when the joint is built; the automatic connected anchor is the connected
// body's origin.
class DistanceJoint : public Joint {
public:
    template <class B>
    static void Describe(B& b) {
        Joint::Describe(b);
        b.Field("distance", &DistanceJoint::distance);
        b.Field("autoConfigureDistance", &DistanceJoint::autoConfigureDistance);
        b.Field("maxDistanceOnly", &DistanceJoint::maxDistanceOnly);
    }
    float Distance() const { return distance; }
    void SetDistance(float value);
    bool AutoConfigureDistance() const { return autoConfigureDistance; }
    void SetAutoConfigureDistance(bool value);
    bool MaxDistanceOnly() const { return maxDistanceOnly; }
    void SetMaxDistanceOnly(bool value);

protected:
    b2Joint* Build(const Frame& frame) override;
    bool AutoAnchorAtConnectedOrigin() const override { return true; }

private:
    float distance = 1.f;
    bool autoConfigureDistance = true;
    bool maxDistanceOnly = false;
};

}  // namespace eng::phys
