#include "game/balls/InactiveBallsGroup.h"

#include "engine/content/TypeBuilder.h"
#include "engine/geometry/Rng.h"
#include "game/balls/BallsManager.h"
#include "game/balls/ObjectsSizeSettings.h"
#include "game/balls/SmallBall.h"
#include "game/core/GameManager.h"

namespace game {

LASSODROP_REGISTER_TYPE(game::InactiveBallsGroup, "InactiveBallsGroup");

void InactiveBallsGroup::OnCreate() {
    GameManager* manager = GameManager::Instance();
    BallsManager* registry = manager ? manager->GetBallsManager() : nullptr;
    const ObjectsSizeSettings& sizes = *ObjectsSizeSettings::Current;
    for (SmallBall* ball : GetBalls()) {
        ball->Init(BallLayersUtil::ObtainRandomBallLayer());
        ball->SetBallScale(eng::Rng::Global().Range(sizes.SmallBallMinScale, sizes.SmallBallMaxScale));
        if (registry) registry->Add(*ball);
    }
}

std::vector<SmallBall*> InactiveBallsGroup::GetBalls() const {
    std::vector<SmallBall*> out;
    for (const auto& ref : balls)
        if (SmallBall* ball = ref.Get()) out.push_back(ball);
    return out;
}

}  // namespace game
