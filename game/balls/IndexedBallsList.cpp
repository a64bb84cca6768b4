#include "game/balls/IndexedBallsList.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Entity.h"
#include "game/balls/SmallBall.h"

namespace game {

void IndexedBallsList::Add(SmallBall& ball) {
    auto [it, added] = _ballsIndex.emplace(ball.GetEntity().InstanceId(), eng::Ref<SmallBall>(ball));
    if (!added) throw std::logic_error("The ball is registered already");
    _balls.emplace_back(ball);
}

bool IndexedBallsList::Remove(SmallBall& ball) {
    if (_ballsIndex.erase(ball.GetEntity().InstanceId()) == 0) return false;
    std::erase_if(_balls, [&ball](const eng::Ref<SmallBall>& r) { return r.Raw() == &ball; });
    return true;
}

bool IndexedBallsList::TryGetBall(const eng::Entity& object, SmallBall*& ball) const {
    auto it = _ballsIndex.find(object.InstanceId());
    ball = it == _ballsIndex.end() ? nullptr : it->second.Get();
    return ball != nullptr;
}

}  // namespace game
