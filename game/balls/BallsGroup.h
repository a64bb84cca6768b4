#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class SmallBall;

// A ball group template: its balls in authored order.
class BallsGroup : public eng::Component {
public:
    std::vector<eng::Ref<SmallBall>> balls;

    template <class B>
    static void Describe(B& b) {
        b.Field("balls", &BallsGroup::balls);
    }
};

}  // namespace game
