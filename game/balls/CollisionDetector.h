/*
 * Turns the physics callbacks of a component into subscriptions for other code. Contacts map one
 * to one onto events, while a trigger first passes through an optional stored function, so both
 * that function and the event's subscribers see the same collider. Removing the stored functions
 * leaves the events and their subscribers untouched.
 */
#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace game {

// Forwards the contact and trigger callbacks of its object: a single listener per trigger kind (runs
// first) and events for everyone else.
class CollisionDetector : public eng::Component {
public:
    using TriggerListener = std::function<void(eng::phys::Collider&)>;

    eng::Event<const eng::phys::Collision&> OnContactBegin;
    eng::Event<const eng::phys::Collision&> OnContactEnd;
    eng::Event<const eng::phys::Collision&> OnContactStep;
    eng::Event<eng::phys::Collider&> OnTriggerEntered;
    eng::Event<eng::phys::Collider&> OnTriggerExited;

    // Replaces both listeners at once; passing an empty function for one side switches that side
    // off.
    void SetTriggerListeners(TriggerListener onTriggerEnter, TriggerListener onTriggerExit) {
        _onTriggerEnter = std::move(onTriggerEnter);
        _onTriggerExit = std::move(onTriggerExit);
    }
    void RemoveTriggerListeners() {
        _onTriggerEnter = nullptr;
        _onTriggerExit = nullptr;
    }

    void OnContactEnter(const eng::phys::Collision& c) override { OnContactBegin.Invoke(c); }
    void OnContactStay(const eng::phys::Collision& c) override { OnContactStep.Invoke(c); }
    void OnContactExit(const eng::phys::Collision& c) override { OnContactEnd.Invoke(c); }
    void OnTriggerEnter(eng::phys::Collider& other) override {
        // Calling an empty std::function throws std::bad_function_call, hence the check. The event
        // is raised whether or not a listener is set.
        if (_onTriggerEnter) _onTriggerEnter(other);
        OnTriggerEntered.Invoke(other);
    }
    void OnTriggerExit(eng::phys::Collider& other) override {
        if (_onTriggerExit) _onTriggerExit(other);
        OnTriggerExited.Invoke(other);
    }

    template <class B>
    static void Describe(B&) {}

private:
    TriggerListener _onTriggerEnter;
    TriggerListener _onTriggerExit;
};

}  // namespace game
