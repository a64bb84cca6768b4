#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace game {

// On a thing a physical button releases: the button calls OnButtonDown when it is pressed.
class PhysicButtonDownTrigger : public eng::Component {
public:
    template <class B>
    static void Describe(B&) {}

    eng::Event<> OnButtonDownEvent;
    void OnButtonDown() { OnButtonDownEvent.Invoke(); }
};

}  // namespace game
