/*
 * Keeps an ordered vector and a hash map keyed by entity in step, so that lookups by object avoid
 * a scan.
 */
#include "game/balls/IndexedBallsList.h"

#include <algorithm>

#include "game/balls/SmallBall.h"

namespace game {

bool IndexedBallsList::Add(SmallBall& ball) {
    // The map decides first; a duplicate entity leaves both containers unchanged.
    if (!_ballsIndex.emplace(&ball.GetEntity(), &ball).second) return false;
    _balls.emplace_back(ball);
    return true;
}

void IndexedBallsList::Remove(SmallBall& ball) {
    if (_ballsIndex.erase(&ball.GetEntity()) == 0) return;
    std::erase_if(_balls, [&ball](const eng::Ref<SmallBall>& r) { return r.Raw() == &ball; });
}

bool IndexedBallsList::TryGetBall(const eng::Entity& object, SmallBall*& ball) const {
    auto it = _ballsIndex.find(&object);
    ball = it == _ballsIndex.end() ? nullptr : it->second;
    return ball != nullptr;
}

}  // namespace game
