/*
 * Copies the offered ball's sprite into each live rewarded image; without a rewarded ball the
 * images stay unchanged.
 */
#include "game/ui/CupBallsView.h"

#include "engine/ui/Image.h"
#include "game/data/BallData.h"
#include "game/data/InLevelShopPanelData.h"

namespace game {

void CupBallsView::Show(const InLevelShopPanelData& data) {
    if (!data.RewardedBall) return;
    for (const auto& image : rewardedImages)
        if (eng::ui::Image* i = image.Get()) i->sprite = data.RewardedBall->Sprite;
}

}  // namespace game
