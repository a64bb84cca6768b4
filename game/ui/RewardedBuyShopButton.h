/*
 * Declares the shop button that is paid for with an ad and remembers its offer until the ad's
 * result arrives.
 */
#pragma once
#include <string>

#include "engine/core/Object.h"
#include "game/data/InLevelShopPanelData.h"
#include "game/ui/BuyShopButton.h"

namespace eng::ui {
class Text;
}

namespace game {

class BallsData;
class GameData;
class RewardedButtonHandler;

// Takes the offered ball for a rewarded ad: the ball is unlocked and selected, the button shrinks away.
class RewardedBuyShopButton : public BuyShopButton {
public:
    static constexpr const char* Placement = "ad_rewarded_get_ball";

    eng::Ref<RewardedButtonHandler> buttonHandler;
    eng::Ref<eng::ui::Text> textCost;
    // Seconds the button takes to shrink away after the grant.
    float timeToHide = 0.5f;
    std::string freeText = "TAKE";
    // Once true, further taps and results are ignored until Init clears it.
    bool rewardGiven = false;

    template <class B>
    static void Describe(B& b) {
        b.Field("buttonHandler", &RewardedBuyShopButton::buttonHandler)
            .Field("textCost", &RewardedBuyShopButton::textCost)
            .Field("timeToHide", &RewardedBuyShopButton::timeToHide)
            .Field("freeText", &RewardedBuyShopButton::freeText);
    }

    using BuyShopButton::Init;
    // This override would hide the base's other Init overloads, hence the using declaration above
    // it.
    void Init() override;
    void OnShow(const InLevelShopPanelData& data) override;
    void OnRewardedResult(bool success);

private:
    // A copy, because the result arrives after OnShow has returned; the ball it points to has to
    // stay alive until then.
    InLevelShopPanelData _inLevelShopPanelData;
    GameData* _gameData = nullptr;
    // Null until Init, and a result that arrives while it is null is dropped.
    BallsData* _ballsData = nullptr;
};

}  // namespace game
