#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace game {

// A dormant big ball placed in a border chunk; it bursts into `ballsAmount` small balls.
class BigInactiveBall : public eng::Component {
public:
    int ballsAmount = 50;

    template <class B>
    static void Describe(B& b) {
        b.Field("ballsAmount", &BigInactiveBall::ballsAmount);
    }

    eng::Event<> OnExplosion;

    int GetBallsAmount() const { return ballsAmount; }
};

}  // namespace game
