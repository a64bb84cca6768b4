/*
 * Grants the offered ball in return for a watched ad. Init wires the handler, OnShow stores the
 * offer, and a successful result unlocks and selects that offer's ball, so OnShow has to precede
 * the tap. rewardGiven lets one grant through per Init.
 */
#include "game/ui/RewardedBuyShopButton.h"

#include "engine/core/Entity.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Text.h"
#include "game/data/BallData.h"
#include "game/data/BallsData.h"
#include "game/data/GameData.h"
#include "game/ui/RewardedButtonHandler.h"

namespace game {

void RewardedBuyShopButton::Init() {
    _gameData = &GameData::Inst();
    _ballsData = &_gameData->GetBallsData();
    rewardGiven = false;
    // Returning rewardGiven as the pre-click check swallows later taps before another ad is
    // requested.
    if (RewardedButtonHandler* handler = buttonHandler.Get())
        handler->Init(Placement, [this](bool success) { OnRewardedResult(success); }, [this] { return rewardGiven; });
}

void RewardedBuyShopButton::OnShow(const InLevelShopPanelData& data) {
    _inLevelShopPanelData = data;
    if (eng::ui::Text* text = textCost.Get()) text->SetText(freeText);
}

void RewardedBuyShopButton::OnRewardedResult(bool success) {
    if (!success || rewardGiven || !_ballsData) return;
    BallData* ball = _inLevelShopPanelData.RewardedBall;
    if (!ball) return;
    // Set only after the checks, so a failed ad or an offer without a ball leaves the button
    // usable.
    rewardGiven = true;
    _ballsData->SetBallUnlocked(*ball);
    _ballsData->SetBallSelected(*ball, true);
    eng::Entity& button = buttonHandler.Get() ? buttonHandler->GetEntity() : GetEntity();
    eng::tw::Scale(button.GetTransform(), eng::Vec3{0, 0, 1}, timeToHide).SetLink(button);
    // Called last, when the ball is already unlocked and selected.
    if (OnSuccessBuy) OnSuccessBuy();
}

}  // namespace game
