// The dead zone authored in every shipped connector: a ball that misses the mouth pops, a ball that
// falls into the mouth does not, and the zone is on while the stage above is played.
#include <string>
#include <vector>

#include "engine/content/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "game/balls/BallsManager.h"
#include "game/balls/CollisionDetectorOnlyEnter.h"
#include "game/balls/SmallBall.h"
#include "game/level/ChunkConnector.h"
#include "game/level/ConnectorDeadZone.h"
#include "game/level/LevelsManager.h"
#include "tests/game/levels/LevelPlayScene.h"

namespace game::test {
namespace {

class ConnectorDeadZoneContent : public LevelPlayScene {
protected:
    SmallBall* DropBall(eng::Vec2 at) {
        const SmallBall* ballTemplate =
            eng::Resources::LoadTemplate("Balls/SmallBall")->GetComponent<SmallBall>();
        return Manager().GetBallsManager()->CreateBall(*ballTemplate, nullptr, {at, 0});
    }
};

// Tries each connector template on its own copy, placed away from the level, so that neither the
// stage's walls nor another connector can decide what happens to the dropped balls.
TEST_F(ConnectorDeadZoneContent, EveryConnectorPopsBallsBesideItsMouthOnly) {
    StartLevel(TwoLines);
    LevelsManager& levels = *Manager().GetLevelsManager();
    const std::vector<std::pair<std::string, ChunkConnector*>> connectors = {
        {"LassoLeft", levels.connectorLassoLeft.Get()},
        {"LassoCenter", levels.connectorLassoCenter.Get()},
        {"LassoRight", levels.connectorLassoRight.Get()},
        {"BorderLeftLeft", levels.connectorBorderLeftLeft.Get()},
        {"BorderLeftCenter", levels.connectorBorderLeftCenter.Get()},
        {"BorderLeftRight", levels.connectorBorderLeftRight.Get()},
        {"BorderCenterLeft", levels.connectorBorderCenterLeft.Get()},
        {"BorderCenterCenter", levels.connectorBorderCenterCenter.Get()},
        {"BorderCenterRight", levels.connectorBorderCenterRight.Get()},
        {"BorderRightLeft", levels.connectorBorderRightLeft.Get()},
        {"BorderRightCenter", levels.connectorBorderRightCenter.Get()},
        {"BorderRightRight", levels.connectorBorderRightRight.Get()}};
    float x = 200;  // far from the level, one connector after another
    for (const auto& [name, connectorTemplate] : connectors) {
        SCOPED_TRACE(name);
        ASSERT_NE(connectorTemplate, nullptr);
        eng::Entity& copy =
            engine.ActiveScene().Instantiate(connectorTemplate->GetEntity(), {x, 0, 0}, eng::Quat{});
        auto* connector = copy.GetComponent<ChunkConnector>();
        eng::Entity* zone = connector->deadZone.Get();
        ASSERT_NE(zone, nullptr);
        ASSERT_NE(zone->GetComponent<ConnectorDeadZone>(), nullptr);
        // The copy belongs to no stage being played, so nothing has switched its zone on, and the
        // test has to do that itself before it drops any ball.
        EXPECT_FALSE(zone->ActiveSelf()) << "off until its stage is played";
        std::vector<eng::phys::BoxCollider*> bands;
        zone->GetComponents(bands);
        ASSERT_FALSE(bands.empty());
        zone->SetActive(true);
        // These are Refs and not raw pointers because a Ref to a popped ball tests as false, which
        // is how the checks below tell a popped ball from one that is still there.
        std::vector<eng::Ref<SmallBall>> beside, inside;
        for (const auto* band : bands) {
            EXPECT_TRUE(band->IsTrigger());
            // The band is centred on its offset, so adding its full height puts the ball half a
            // band height above its top edge: a band 2 high has its top 1 above its centre and the
            // ball starts 2 above. The ball thus has to fall into the trigger.
            beside.emplace_back(DropBall(eng::Vec2{x, 0} + band->Offset() + eng::Vec2{0, band->Size().y}));
        }
        // The entrance detector marks the mouth. Its world position already includes the copy's x,
        // unlike the band offsets above, to which x is added by hand.
        const eng::Vec2 mouth = connector->entranceDetector->GetTransform().Position().XY();
        inside.emplace_back(DropBall(mouth + eng::Vec2{0, 4}));
        engine.Advance(40);
        for (const auto& ball : beside) EXPECT_FALSE(ball) << "a ball beside the mouth pops";
        for (const auto& ball : inside) EXPECT_TRUE(ball) << "a ball in the mouth stays";
        // The step keeps the next copy and its balls clear of this one, which stays in the scene.
        x += 60;
    }
}

// Here the zone is switched on by the game itself: the connector leading out of stage 0 must have
// it active as soon as that stage is being played.
TEST_F(ConnectorDeadZoneContent, ZoneIsOnWhileTheStageAboveIsPlayed) {
    StartLevel(TwoStages);
    ChunkConnector* out = Level().GetChunkInfo(0).GetConnectorOut();
    ASSERT_NE(out, nullptr);
    engine.Advance(1);
    EXPECT_TRUE(out->deadZone->ActiveSelf());
}

}  // namespace
}  // namespace game::test
