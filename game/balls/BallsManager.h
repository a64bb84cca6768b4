#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "game/balls/BallsGroup.h"
#include "game/balls/IndexedBallsList.h"
#include "game/balls/SmallBall.h"
#include "game/level/BorderChunkOutput.h"
#include "game/session/PlayContext.h"


namespace eng {
class Scene;
}

namespace game {

class BorderChunk;
class SmallBallStyle;

// The registry of every small ball of the level. Its balls play in its context.
class BallsManager : public eng::Component, public PlayContextUser {
public:
    static constexpr float LeftConnectorBallsX = -9.5f;
    static constexpr float RightConnectorBallsX = 9.5f;
    // A border start's balls begin inside the play area's half width (the camera's), by their largest radius.
    static constexpr float BorderStartHalfWidth = 13.3f;
    // The connector's mouth is 7 wide: seven balls a row fit in it.
    static constexpr int MidStartColumns = 7;
    static constexpr float MidStartSpacing = 0.8f;
    static constexpr float ActivationSplashZ = -0.9f;

    eng::Ref<SmallBall> ballTemplate;
    eng::Ref<eng::Entity> ballSplashTemplate0;
    eng::Ref<eng::Entity> ballSplashTemplate1;
    eng::Ref<eng::Entity> ballActivationSplashTemplate0;
    std::vector<eng::Ref<BallsGroup>> ballsForBigBallExplosion;
    std::vector<eng::Ref<BallsGroup>> ballsForBorderPart;
    eng::Event<SmallBall&> OnBallBecameActive;

    template <class B>
    static void Describe(B& b) {
        b.Field("ballTemplate", &BallsManager::ballTemplate)
            .Field("ballSplashTemplate0", &BallsManager::ballSplashTemplate0)
            .Field("ballSplashTemplate1", &BallsManager::ballSplashTemplate1)
            .Field("ballActivationSplashTemplate0", &BallsManager::ballActivationSplashTemplate0)
            .Field("ballsForBigBallExplosion", &BallsManager::ballsForBigBallExplosion)
            .Field("ballsForBorderPart", &BallsManager::ballsForBorderPart);
    }

    // The context's registry, else the first one in the scene.
    static BallsManager* Find(const PlayContext* context, eng::Scene& scene);

    SmallBall* BallTemplate() const { return ballTemplate.Get(); }
    void SetBallTemplate(SmallBall* ball) { ballTemplate = ball; }

    void Add(SmallBall& ball);
    void BallStateChanged(SmallBall& ball, SmallBall::BallState oldState, SmallBall::BallState newState);
    const std::vector<eng::Ref<SmallBall>>& GetActiveBalls() const { return _activeBalls.GetBalls(); }
    const std::vector<eng::Ref<SmallBall>>& GetInactiveBalls() const { return _inactiveBalls.GetBalls(); }
    int GetActiveBallsAmount() const { return static_cast<int>(GetActiveBalls().size()); }
    int GetInactiveBallsAmount() const { return static_cast<int>(GetInactiveBalls().size()); }

    SmallBall* CreateBall(const SmallBall& templateBall, eng::Entity* parent, eng::Vec3 position);
    std::vector<SmallBall*> CreateBallsOnBigBallExplosion(eng::Entity* root, eng::Vec3 position, int ballsAmount,
                                                          const std::vector<const SmallBallStyle*>& ballStyles);
    std::vector<SmallBall*> InstantiateBallsForBorderPart(int ballsAmount, eng::Entity* root,
                                                          const BorderChunk& borderChunk, BorderChunkOutput prevOutput,
                                                          bool startFromMidPart);
    void DestroyBall(eng::Entity& object);
    void DestroyBall(SmallBall& ball);
    // The pop splashes, tinted with the colour.
    void CreateBallPopEffect(eng::Vec3 position, eng::Vec2 direction, eng::Color color);
    void CreateBallActivationEffect(eng::Vec3 position, eng::Vec2 direction, eng::Color color);
    void RefreshBallStyles();

    // The player's selected ball styles (empty until the ball collection exists: balls keep their template look).
    std::vector<const SmallBallStyle*> GetSelectedBallStyles() const;

    // A start in the middle of a level: the balls in rows of MidStartColumns over the connector's mouth,
    // the first row centred on bottomCentre.
    static void StackInConnectorMouth(const std::vector<SmallBall*>& balls, eng::Vec2 bottomCentre);

private:
    // Moves a new border start's balls sideways so that none begins beyond the play area's edge.
    static void KeepInsidePlayWidth(const std::vector<SmallBall*>& balls, float maxScale);
    void InstantiateBallsGroup(const BallsGroup& groupTemplate, eng::Entity* root, eng::Vec3 position, int surplus,
                               const std::vector<const SmallBallStyle*>& styles, bool setRandomLayer,
                               std::vector<SmallBall*>* result);
    const SmallBallStyle* PickStyle(const std::vector<const SmallBallStyle*>& styles) const;

    IndexedBallsList _activeBalls;
    IndexedBallsList _inactiveBalls;
};

}  // namespace game
