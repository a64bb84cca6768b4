#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace game {

// Lets code hook the frame event "OnEvent0" of an authored animation on the same object.
class CommonAnimationEventsHolder : public eng::Component {
public:
    eng::Event<> Event0;

    template <class B>
    static void Describe(B&) {}

    // Replaces every subscriber by the action.
    void SetOnEvent0(std::function<void()> action);
    void OnEvent0() { Event0.Invoke(); }
    void OnAnimationEvent(std::string_view name, int) override {
        if (name == "OnEvent0") OnEvent0();
    }
};

}  // namespace game
