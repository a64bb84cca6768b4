#pragma once
#include <functional>

#include "game/balls/SmallBallStyle.h"

namespace game {

enum class BallState { Locked = 0, Owned = 1, Selected = 2 };

// One ball style of the player's collection and whether it is locked, owned or selected.
class BallData {
public:
    BallData(const SmallBallStyle& style, BallState state);

    const int Id;
    const eng::Ref<eng::ui::Sprite> Sprite;
    const SmallBallStyle::UnlockType UnlockType;
    const SmallBallStyle::Tier Tier;
    const SmallBallStyle& Style;

    // Called with the new state when it changes; may be empty.
    std::function<void(BallState)> OnStateChanged;

    BallState GetState() const { return _state; }

private:
    friend class BallsData;
    void SetState(BallState state);

    BallState _state;
};

}  // namespace game
