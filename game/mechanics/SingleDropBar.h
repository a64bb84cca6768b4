#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace eng::phys {
class FixedJoint;
}

namespace game {

class PhysicButtonDownTrigger;

// A bar held by a fixed joint; when its button is pressed the joint's object goes and the bar falls.
class SingleDropBar : public eng::Component {
public:
    eng::Ref<eng::phys::FixedJoint> joint;
    float anchorPosition = 1;

    template <class B>
    static void Describe(B& b) {
        b.Field("joint", &SingleDropBar::joint).Field("anchorPosition", &SingleDropBar::anchorPosition);
    }

    void OnCreate() override;

private:
    void Drop();

    PhysicButtonDownTrigger* _physicButtonDownTrigger = nullptr;
    eng::Subscription _subscription;
};

}  // namespace game
