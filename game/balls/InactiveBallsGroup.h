#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class SmallBall;

// Pre-placed inactive balls of a border chunk; they wake when an active ball touches them.
class InactiveBallsGroup : public eng::Component {
public:
    std::vector<eng::Ref<SmallBall>> balls;

    template <class B>
    static void Describe(B& b) {
        b.Field("balls", &InactiveBallsGroup::balls);
    }

    // The authored balls that still exist.
    std::vector<SmallBall*> GetBalls() const;
    void OnCreate() override;
};

}  // namespace game
