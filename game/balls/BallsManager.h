#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/balls/IndexedBallsList.h"
#include "game/balls/SmallBall.h"
#include "game/core/BorderChunkOutput.h"

namespace eng {
class Entity;
}

namespace game {

class BallsGroup;
class BorderChunk;

// The registry of the level's small balls: creates them from templates and groups, keeps the active and
// inactive lists, moves a ball over when it wakes, and destroys balls on request.
class BallsManager : public eng::Component {
public:
    static constexpr float LeftConnectorBallsX = -9.5f;
    static constexpr float RightConnectorBallsX = 9.5f;
    static constexpr float MidPartExtraOffsetY = 7.f;

    eng::Ref<SmallBall> ballTemplate;
    eng::Ref<eng::Entity> ballSplashTemplate0;
    eng::Ref<eng::Entity> ballSplashTemplate1;
    eng::Ref<eng::Entity> ballActivationSplashTemplate0;
    std::vector<eng::Ref<BallsGroup>> ballsForBigBallExplosion;
    std::vector<eng::Ref<BallsGroup>> ballsForBorderPart;

    template <class B>
    static void Describe(B& b) {
        b.Field("ballTemplate", &BallsManager::ballTemplate)
            .Field("ballSplashTemplate0", &BallsManager::ballSplashTemplate0)
            .Field("ballSplashTemplate1", &BallsManager::ballSplashTemplate1)
            .Field("ballActivationSplashTemplate0", &BallsManager::ballActivationSplashTemplate0)
            .Field("ballsForBigBallExplosion", &BallsManager::ballsForBigBallExplosion)
            .Field("ballsForBorderPart", &BallsManager::ballsForBorderPart);
    }

    // Raised when a ball leaves the inactive list.
    eng::Event<SmallBall&> OnBallBecameActive;

    SmallBall* GetBallTemplate() const { return ballTemplate.Get(); }
    void SetBallTemplate(SmallBall* ball) { ballTemplate.Reset(ball); }

    // Registers the ball in the list of its current state.
    void Add(SmallBall& ball);
    void BallStateChanged(SmallBall& ball, SmallBall::BallState oldState, SmallBall::BallState newState);
    const std::vector<eng::Ref<SmallBall>>& GetActiveBalls() const { return _activeBalls.GetBalls(); }
    const std::vector<eng::Ref<SmallBall>>& GetInactiveBalls() const { return _inactiveBalls.GetBalls(); }
    int GetActiveBallsAmount() const { return _activeBalls.Count(); }
    int GetInactiveBallsAmount() const { return _inactiveBalls.Count(); }

    SmallBall& CreateBall(const SmallBall& templateBall, eng::Entity* parent, eng::Vec3 position);
    std::vector<SmallBall*> CreateBallsOnBigBallExplosion(eng::Entity* root, eng::Vec3 position, int ballsAmount);
    // The balls of a level that starts in a border chunk, above it on the side they enter from.
    std::vector<SmallBall*> InstantiateBallsForBorderPart(int ballsAmount, eng::Entity* root,
                                                          const BorderChunk& borderChunk,
                                                          BorderChunkOutput prevOutput, bool startFromMidPart);
    // Unregistered objects are ignored.
    void DestroyBall(eng::Entity& object);
    void DestroyBall(SmallBall& ball);

private:
    void InstantiateBallsGroup(const BallsGroup& groupTemplate, eng::Entity* root, eng::Vec3 position, int surplus,
                               bool setRandomLayer, std::vector<SmallBall*>* result);

    IndexedBallsList _activeBalls;
    IndexedBallsList _inactiveBalls;
};

}  // namespace game
