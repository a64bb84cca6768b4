#pragma once
#include "game/finish/FinishCup.h"

namespace game {

// A cup whose eyes move less while it is happy.
class FinishCupCat : public FinishCup {
public:
    template <class B>
    static void Describe(B& b) {
        FinishCup::Describe(b);
    }
    void LookOnBalls(eng::Vec2 direction) override;
};

}  // namespace game
