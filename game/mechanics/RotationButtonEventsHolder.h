#pragma once
#include "engine/core/Component.h"

namespace game {

// Marks a rotation button's event holder; no behaviour.
class RotationButtonEventsHolder : public eng::Component {
public:
    template <class B>
    static void Describe(B&) {}
};

}  // namespace game
