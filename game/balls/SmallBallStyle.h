#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng::ui {
class Sprite;
}

namespace game {

class SmallBall;

// A ball look. Only what the registry and the balls call is here: the random rotation range, the
// look applied to a ball and the activation hand-over; the catalogue of styles comes with the ball collection.
class SmallBallStyle {
public:
    enum class UnlockType { Coins = 0, UnlockedByDefault = 1 };
    enum class Tier { Common = 0, Rare = 1 };

    virtual ~SmallBallStyle() = default;
    int id = 0;
    UnlockType unlockType = UnlockType::Coins;
    Tier tier = Tier::Common;
    eng::Ref<eng::ui::Sprite> sprite;  // icon in the shop and the prize screens
    eng::Vec3 rotationMin{};
    eng::Vec3 rotationMax{};
    eng::Color mainColor = eng::Color::White();

    virtual void Apply(SmallBall&) const {}
    virtual void BallActivation(SmallBall& ball, eng::Vec3, float) const { Apply(ball); }
    virtual eng::Color ObtainColorForEffects() const { return mainColor; }

    // The player's selected styles; empty until the ball collection provides them.
    static const std::vector<const SmallBallStyle*>& Selected();
    static void SetSelected(std::vector<const SmallBallStyle*> styles);
};

}  // namespace game
