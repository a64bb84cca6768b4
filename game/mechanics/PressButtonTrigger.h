#pragma once
#include "engine/core/Component.h"

namespace game {

// Marks a body other than a ball that may press physical buttons.
class PressButtonTrigger : public eng::Component {
public:
    template <class B>
    static void Describe(B&) {}
};

}  // namespace game
