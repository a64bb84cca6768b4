/*
 * Prepares the placed balls when their group is created: each surviving one gets a random style,
 * layer and scale, and is registered with the balls manager if the scene has one.
 */
#include "game/balls/InactiveBallsGroup.h"

#include "engine/geometry/Rng.h"
#include "game/balls/BallLayersUtil.h"
#include "game/balls/BallsManager.h"
#include "game/balls/ObjectsSizeSettings.h"
#include "game/balls/SmallBall.h"
#include "game/balls/SmallBallStyle.h"

namespace game {

std::vector<SmallBall*> InactiveBallsGroup::GetBalls() const {
    std::vector<SmallBall*> out;
    for (const auto& ref : balls)
        if (SmallBall* b = ref.Get()) out.push_back(b);
    return out;
}

void InactiveBallsGroup::OnCreate() {
    // Made with the level, before the level plays in a context: the scene's registry.
    BallsManager* manager = BallsManager::Find(nullptr, GetScene());


    // Without a manager the styles come from the global selection, so the balls can still be set
    // up.
    const std::vector<const SmallBallStyle*> styles =
        manager ? manager->GetSelectedBallStyles() : SmallBallStyle::Selected();
    const auto& sizes = *ObjectsSizeSettings::Current;
    auto& rng = eng::Rng::Global();
    for (const auto& ref : balls) {
        SmallBall* ball = ref.Get();
        // References whose ball no longer exists are skipped.
        if (!ball) continue;
        // An empty style list gives a null style, which also avoids drawing from an empty range.
        const SmallBallStyle* style =
            styles.empty() ? nullptr
                           : styles[static_cast<std::size_t>(SmallBallStyle::LooksRng().Range(0, static_cast<int>(styles.size())))];
        ball->Init(style, BallLayersUtil::ObtainRandomBallLayer());
        ball->SetBallScale(rng.Range(sizes.SmallBallMinScale, sizes.SmallBallMaxScale));
        if (manager) manager->Add(*ball);
    }
}

}  // namespace game
