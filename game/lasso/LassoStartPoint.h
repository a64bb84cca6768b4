#pragma once
#include "engine/core/Component.h"

namespace game {

// The character the lasso starts from when the start point is enabled. Its look and animation are the
// lasso drawing's business; level assembly and the game manager only find it and hide it.
class LassoStartPoint : public eng::Component {
public:
    void Hide();

    template <class B>
    static void Describe(B&) {}
};

}  // namespace game
