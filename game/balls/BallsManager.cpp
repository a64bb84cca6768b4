#include "game/balls/BallsManager.h"

#include <algorithm>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/geometry/Rng.h"
#include "game/balls/BallsGroup.h"
#include "game/balls/ObjectsSizeSettings.h"
#include "game/core/BorderChunk.h"
#include "game/core/ChunkedLevel.h"

namespace game {

LASSODROP_REGISTER_TYPE(game::BallsManager, "BallsManager");

void BallsManager::Add(SmallBall& ball) {
    ball.SetBallsManager(this);
    if (ball.GetState() == SmallBall::BallState::Inactive)
        _inactiveBalls.Add(ball);
    else
        _activeBalls.Add(ball);
}

void BallsManager::BallStateChanged(SmallBall& ball, SmallBall::BallState oldState, SmallBall::BallState) {
    if (oldState != SmallBall::BallState::Inactive) return;
    if (!_inactiveBalls.Remove(ball)) return;
    _activeBalls.Add(ball);
    OnBallBecameActive.Invoke(ball);
}

SmallBall& BallsManager::CreateBall(const SmallBall& templateBall, eng::Entity* parent, eng::Vec3 position) {
    eng::Entity& copy = GetScene().Instantiate(templateBall.GetEntity(), position, eng::Quat{}, parent);
    SmallBall& ball = *copy.GetComponent<SmallBall>();
    Add(ball);
    return ball;
}

std::vector<SmallBall*> BallsManager::CreateBallsOnBigBallExplosion(eng::Entity* root, eng::Vec3 position,
                                                                    int ballsAmount) {
    std::vector<SmallBall*> result;
    if (ballsForBigBallExplosion.empty()) {
        eng::Log::Error("No ball groups for a big ball explosion");
        return result;
    }
    int made = 0;
    while (made < ballsAmount) {
        const auto& pick = ballsForBigBallExplosion[static_cast<std::size_t>(
            eng::Rng::Global().Range(0, static_cast<int>(ballsForBigBallExplosion.size())))];
        const BallsGroup* group = pick.Get();
        if (!group || group->GetBallsAmount() == 0) break;
        int n = group->GetBallsAmount();
        int surplus = std::max(0, made + n - ballsAmount);
        InstantiateBallsGroup(*group, root, position, surplus, false, &result);
        made += n - surplus;
    }
    return result;
}

std::vector<SmallBall*> BallsManager::InstantiateBallsForBorderPart(int ballsAmount, eng::Entity* root,
                                                                    const BorderChunk& borderChunk,
                                                                    BorderChunkOutput prevOutput,
                                                                    bool startFromMidPart) {
    std::vector<SmallBall*> result;
    float x = 0;
    switch (prevOutput) {
        case BorderChunkOutput::Left: x = LeftConnectorBallsX; break;
        case BorderChunkOutput::Right: x = RightConnectorBallsX; break;
        case BorderChunkOutput::Center: x = 0; break;
        default: eng::Log::Error("Unexpected custom output in a middle chunk"); break;
    }
    float y = borderChunk.GetTransform().Position().y + ChunkedLevel::BallsOffsetFromBorderChunk;
    if (startFromMidPart) y += MidPartExtraOffsetY;
    const eng::Vec3 spawn{x, y, 0};

    if (ballsForBorderPart.empty()) {
        eng::Log::Error("No ball groups for a border start");
        return result;
    }
    int made = 0;
    while (made < ballsAmount) {
        const BallsGroup* chosen = nullptr;
        for (const auto& ref : ballsForBorderPart) {
            chosen = ref.Get();
            if (chosen && chosen->GetBallsAmount() >= ballsAmount - made) break;
        }
        if (!chosen || chosen->GetBallsAmount() == 0) break;
        int count = chosen->GetBallsAmount();
        int surplus = std::max(0, count + made - ballsAmount);
        InstantiateBallsGroup(*chosen, root, spawn, surplus, true, &result);
        made += count - surplus;
    }
    const ObjectsSizeSettings& sizes = *ObjectsSizeSettings::Current;
    for (SmallBall* ball : result)
        ball->SetBallScale(eng::Rng::Global().Range(sizes.SmallBallMinScale, sizes.SmallBallMaxScale));
    return result;
}

void BallsManager::InstantiateBallsGroup(const BallsGroup& groupTemplate, eng::Entity* root, eng::Vec3 position,
                                         int surplus, bool setRandomLayer, std::vector<SmallBall*>* result) {
    eng::Entity& copy = GetScene().Instantiate(groupTemplate.GetEntity(), position, eng::Quat{}, root);
    BallsGroup* group = copy.GetComponent<BallsGroup>();
    if (!group) return;
    std::vector<SmallBall*> balls;
    for (const auto& ref : group->balls)
        if (SmallBall* ball = ref.Get()) balls.push_back(ball);
    for (std::size_t i = 0; i < balls.size(); ++i) {
        SmallBall& ball = *balls[i];
        if (static_cast<int>(i) < surplus) {
            GetScene().DestroyImmediate(ball.GetEntity());
            continue;
        }
        if (setRandomLayer)
            ball.Init(BallLayersUtil::ObtainRandomBallLayer());
        else
            ball.Init();
        Add(ball);
        if (result) result->push_back(&ball);
    }
}

void BallsManager::DestroyBall(eng::Entity& object) {
    SmallBall* ball = nullptr;
    if (_activeBalls.TryGetBall(object, ball) || _inactiveBalls.TryGetBall(object, ball)) DestroyBall(*ball);
}

void BallsManager::DestroyBall(SmallBall& ball) {
    if (!_activeBalls.Remove(ball)) _inactiveBalls.Remove(ball);
    if (!ball.GetEntity().PendingDestroy()) GetScene().Destroy(ball.GetEntity());
}

}  // namespace game
