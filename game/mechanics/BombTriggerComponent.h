#pragma once
#include "engine/core/Component.h"

namespace game {

// Marks a bomb's trigger object; no behaviour.
class BombTriggerComponent : public eng::Component {
public:
    template <class B>
    static void Describe(B&) {}
};

}  // namespace game
