#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace game {

// Runs the numbered reactions an authored animation asks for with the frame event
// "TriggerAnimationEvent" (its argument is the index). A reaction switches an object on or off and
// raises Triggered with its index for code that listens.
class AnimationEventReceiver : public eng::Component {
public:
    struct Reaction {
        eng::Ref<eng::Entity> target;
        bool active = true;

        template <class B>
        static void Describe(B& b) {
            b.Field("target", &Reaction::target).Field("active", &Reaction::active);
        }
    };

    std::vector<Reaction> OnTriggered;
    eng::Event<int> Triggered;

    template <class B>
    static void Describe(B& b) {
        b.Field("onTriggered", &AnimationEventReceiver::OnTriggered);
    }

    // Out of range indices do nothing.
    void TriggerAnimationEvent(int index);
    void OnAnimationEvent(std::string_view name, int arg) override {
        if (name == "TriggerAnimationEvent") TriggerAnimationEvent(arg);
    }
};

}  // namespace game
