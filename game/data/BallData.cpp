/*
 * Builds a collection entry from a style and reports state changes to an optional callback.
 */
#include "game/data/BallData.h"

namespace game {

BallData::BallData(const SmallBallStyle& style, BallState state)
    : Id(style.id), Sprite(style.sprite), UnlockType(style.unlockType), Tier(style.tier), Style(style), _state(state) {}

void BallData::SetState(BallState state) {
    if (state == _state) return;
    _state = state;
    // Called after the state is stored, so GetState() agrees.
    if (OnStateChanged) OnStateChanged(state);
}

}  // namespace game
