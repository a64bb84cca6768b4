#pragma once
#include "engine/core/Component.h"
#include "engine/physics/HingeJoint.h"

namespace game {

// One piece of the lasso rope; its hinge hangs on the previous piece (or on the pin for the first).
class LassoElement : public eng::Component {
public:
    eng::Ref<eng::phys::HingeJoint> joint;

    template <class B>
    static void Describe(B& b) {
        b.Field("joint", &LassoElement::joint);
    }
    void OnCreate() override;
};

}  // namespace game
