#pragma once
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"

namespace eng {
class Entity;
}

namespace game {

class SmallBall;

// Balls in order of registration, with a lookup by the ball's object (for contacts and triggers).
class IndexedBallsList {
public:
    // False when the ball's object is already in the list.
    bool Add(SmallBall& ball);
    void Remove(SmallBall& ball);
    bool TryGetBall(const eng::Entity& object, SmallBall*& ball) const;
    const std::vector<eng::Ref<SmallBall>>& GetBalls() const { return _balls; }

private:
    std::unordered_map<const eng::Entity*, SmallBall*> _ballsIndex;
    std::vector<eng::Ref<SmallBall>> _balls;
};

}  // namespace game
