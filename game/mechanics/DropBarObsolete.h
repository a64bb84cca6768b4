#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace eng::phys {
class FixedJoint;
}

namespace game {

class PressButtonObsolete;

// The older drop bar, released by a PressButtonObsolete; kept for old chunks, not authored in new ones.
class DropBarObsolete : public eng::Component {
public:
    eng::Ref<PressButtonObsolete> button;
    eng::Ref<eng::phys::FixedJoint> joint;

    template <class B>
    static void Describe(B& b) {
        b.Field("button", &DropBarObsolete::button).Field("joint", &DropBarObsolete::joint);
    }

    void OnEnable() override;
    void OnDisable() override { _subscription.Reset(); }

private:
    eng::Subscription _subscription;
};

}  // namespace game
