/*
 * Keeps count of the balls waiting on a chunk, both loose ones and those held inside big balls.
 * Registration fills two lists, and the events subscribed to in Init remove entries as balls enter
 * play or burst. The count is computed from the lists on request, so no separate total has to be
 * kept in step.
 */
#include "game/level/BorderChunk.h"

#include <algorithm>

#include "game/balls/BallsManager.h"
#include "game/balls/BigInactiveBall.h"
#include "game/balls/SmallBall.h"
#include "game/finish/FinishTrigger.h"

namespace game {

void BorderChunk::Init(BallsManager& ballsManager) {
    Track(ballsManager.OnBallBecameActive.Subscribe([this](SmallBall& ball) { OnBallBecameActive(ball); }));
    // Only big balls registered before this call are subscribed to, so they must be added first;
    // small balls can be added later, since their event comes from the manager.
    for (auto& ref : _bigInactiveBalls)
        if (BigInactiveBall* big = ref.Get())
            Track(big->OnExplosion.Subscribe([this](BigInactiveBall& b) { OnBigInactiveBallExploded(b); }));
}

FinishTrigger* BorderChunk::GetFinishTrigger() const { return finishTrigger.Get(); }

void BorderChunk::SetFinishTrigger(FinishTrigger* trigger) { finishTrigger.Reset(trigger); }

void BorderChunk::AddInactiveBallsOnChunk(std::span<SmallBall* const> balls) {
    for (SmallBall* ball : balls)
        if (ball) _inactiveBalls.emplace_back(*ball);
}

void BorderChunk::AddBigInactiveBallOnChunk(BigInactiveBall& ball) { _bigInactiveBalls.emplace_back(ball); }

int BorderChunk::GetInactiveBallsAmountOnChunk() const {
    // Entries whose reference yields null add nothing.
    int amount = static_cast<int>(
        std::count_if(_inactiveBalls.begin(), _inactiveBalls.end(), [](const auto& r) { return r.Get() != nullptr; }));
    for (const auto& ref : _bigInactiveBalls)
        if (const BigInactiveBall* big = ref.Get()) amount += big->GetBallsAmount();
    return amount;
}

void BorderChunk::OnBallBecameActive(SmallBall& ball) {
    // The manager's event is not limited to this chunk; a ball that is not listed here matches
    // nothing and leaves the list unchanged.
    std::erase_if(_inactiveBalls, [&ball](const eng::Ref<SmallBall>& r) { return r.Raw() == &ball; });
}

void BorderChunk::OnBigInactiveBallExploded(BigInactiveBall& ball) {
    std::erase_if(_bigInactiveBalls, [&ball](const eng::Ref<BigInactiveBall>& r) { return r.Raw() == &ball; });
}

}  // namespace game
