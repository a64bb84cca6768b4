#pragma once
#include "engine/core/Component.h"
#include "engine/core/Entity.h"

namespace game {

// A beam turned by a rotator button: its long part is moved under the button's parent so they turn together.
class RotatorBalk : public eng::Component {
public:
    eng::Ref<eng::Entity> longHolder;
    eng::Ref<eng::Entity> buttonRotator;
    float anchorPosition = 1;

    template <class B>
    static void Describe(B& b) {
        b.Field("longHolder", &RotatorBalk::longHolder)
            .Field("buttonRotator", &RotatorBalk::buttonRotator)
            .Field("anchorPosition", &RotatorBalk::anchorPosition);
    }

    void DisableJoint() {}

    void OnCreate() override {
        if (longHolder && buttonRotator && buttonRotator->GetTransform().Parent())
            longHolder->GetTransform().SetParent(buttonRotator->GetTransform().Parent(), true);
    }
};

}  // namespace game
