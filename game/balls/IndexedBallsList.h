#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"

namespace eng {
class Entity;
}

namespace game {

class SmallBall;

// Balls in order of registration, with a lookup by the object a contact or trigger reported.
class IndexedBallsList {
public:
    // Throws std::logic_error for a ball object registered twice.
    void Add(SmallBall& ball);
    bool Remove(SmallBall& ball);
    bool TryGetBall(const eng::Entity& object, SmallBall*& ball) const;
    const std::vector<eng::Ref<SmallBall>>& GetBalls() const { return _balls; }
    int Count() const { return static_cast<int>(_balls.size()); }

private:
    std::unordered_map<std::uint64_t, eng::Ref<SmallBall>> _ballsIndex;
    std::vector<eng::Ref<SmallBall>> _balls;
};

}  // namespace game
