#pragma once
#include "engine/core/Component.h"

namespace game {

// A big ball of a lasso chunk; caught by the lasso it bursts into SmallBallsCapacity small balls.
class BigBall : public eng::Component {
public:
    // How many small balls every big ball bursts into; sized by the game manager for each attempt.
    static inline int SmallBallsCapacity = 60;

    template <class B>
    static void Describe(B&) {}

    // Registers with its lasso chunk.
    void Start() override;
    // Bursts where it stands: the small balls take its place and it is gone.
    void Explode();
    bool IsExploded() const { return _exploded; }

private:
    bool _exploded = false;
};

}  // namespace game
