/*
 * Presents a prize either as a ball sprite or as a coin amount, with one of the two roots active
 * at a time, and supplies the ray rotation that ChestRoomReward uses as well.
 */
#include "game/ui/ChestRoomBestRewardTile.h"

#include <string>

#include "engine/core/Entity.h"
#include "engine/render/Animator.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/BallData.h"
#include "game/data/BallsData.h"
#include "game/data/ChestPrizeData.h"
#include "game/data/GameData.h"

namespace game {

// Each loop adds another 360 degrees over 8 seconds, 45 degrees a second; the linear ease keeps
// that speed even across the seam between loops.
eng::tw::Tween ChestRoomBestRewardTile::SpinRays(eng::Entity& rays) {
    return eng::tw::LocalRotate(rays.GetTransform(), {0, 0, 360}, RaysTurnSeconds, eng::tw::RotateMode::AddLocal)
        .SetEase(eng::tw::Ease::Linear)
        .SetLoops(-1, eng::tw::LoopType::Incremental)
        .SetLink(rays);
}

void ChestRoomBestRewardTile::Show(const ChestPrizeData& prize) {
    _raysTween.Kill();
    if (eng::Entity* rays = _raysTransform.Get()) _raysTween = SpinRays(*rays);
    if (eng::Entity* root = _rewardsRoot.Get()) root->SetActive(true);
    const BallData* ball = prize.PrizeType() == ChestPrizeType::BallStyle
                               ? GameData::Inst().GetBallsData().TryFindBall(prize.BallId())
                               : nullptr;
    // A null ball, be it a coin prize or an id that was not found, selects the coin side.
    if (eng::Entity* coins = _softCcyRoot.Get()) coins->SetActive(!ball);
    if (eng::Entity* skin = _tileSkinRoot.Get()) skin->SetActive(ball != nullptr);
    if (ball) {
        if (auto* image = _tileSkinImage.Get()) image->sprite = ball->Sprite;
    } else if (auto* text = _softCcyText.Get()) {
        text->SetText(std::to_string(prize.StarsAmount()));
    }
}

}  // namespace game
