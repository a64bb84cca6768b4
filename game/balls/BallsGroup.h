#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class SmallBall;

// A template of balls laid out together; `balls` in authored order.
class BallsGroup : public eng::Component {
public:
    std::vector<eng::Ref<SmallBall>> balls;

    template <class B>
    static void Describe(B& b) {
        b.Field("balls", &BallsGroup::balls);
    }

    int GetBallsAmount() const { return static_cast<int>(balls.size()); }
};

}  // namespace game
