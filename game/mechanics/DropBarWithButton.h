#pragma once
#include "engine/core/Component.h"

namespace game {

// Marks a drop bar released by a button; no behaviour.
class DropBarWithButton : public eng::Component {
public:
    template <class B>
    static void Describe(B&) {}
};

}  // namespace game
