#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class SmallBall;

// Pre-placed inactive balls of a border chunk, registered with the balls registry when created.
class InactiveBallsGroup : public eng::Component {
public:
    std::vector<eng::Ref<SmallBall>> balls;

    template <class B>
    static void Describe(B& b) {
        b.Field("balls", &InactiveBallsGroup::balls);
    }

    void OnCreate() override;
    std::vector<SmallBall*> GetBalls() const;
};

}  // namespace game
