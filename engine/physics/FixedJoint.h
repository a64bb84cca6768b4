#pragma once
#include "engine/physics/Joint.h"

namespace eng::phys {

// Holds the two bodies rigidly in their relative placement at the time it was first built.
class FixedJoint : public Joint {
public:
    template <class B>
    static void Describe(B& b) {
        Joint::Describe(b);
    }

protected:
    b2Joint* Build(const Frame& frame) override;
};

}  // namespace eng::phys
