/*
 * Passes trigger enters to one replaceable function and ignores them while none is set.
 */
#pragma once
#include <functional>

#include "engine/core/Component.h"

namespace game {

// Hands the trigger enters of its object to one listener.
class CollisionDetectorOnlyEnter : public eng::Component {
public:
    using Listener = std::function<void(eng::phys::Collider&)>;

    // The new listener replaces the earlier one.
    void SetTriggerListener(Listener onTriggerEnter) { _onTriggerEnter = std::move(onTriggerEnter); }
    void RemoveTriggerListener() { _onTriggerEnter = nullptr; }
    void OnTriggerEnter(eng::phys::Collider& other) override {
        // An empty std::function would throw std::bad_function_call if called.
        if (_onTriggerEnter) _onTriggerEnter(other);
    }

    template <class B>
    static void Describe(B&) {}

private:
    Listener _onTriggerEnter;
};

}  // namespace game
