// Chest keys in real levels: which key spot is shown, what collects a key, and that the key is stored
// the moment it is collected.
#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/physics/Body.h"
#include "game/balls/BallsManager.h"
#include "game/balls/SmallBall.h"
#include "game/data/ChestRoomData.h"
#include "game/level/LevelChestKey.h"
#include "game/ui/KeysLayoutController.h"
#include "game/ui/UIManager.h"
#include "tests/game/ui/ScreensScene.h"

namespace game::test {
namespace {

// Starts levels made of one border chunk with three key spots and checks which spot is active,
// which balls collect the key and what reaches the stored preferences. The fixture's helpers
// search the current level for key components, so they give a useful answer only after StartLevel.
// A test sets the conditions beforehand, through the game config and the stored key amount, and
// then reads the outcome from the level, the store and the keys row in the UI.
class ChestKeys : public ScreensScene {
protected:
    // One border chunk with three key spots; level number 3 is a forced key level by default.
    static constexpr const char* ThreeSpots = R"({"levels":[{"borders":["B2"]},{"borders":["B2"]},{"borders":["B2"]}]})";
    // Counted from 0, so index 2 is level number 3; the first two entries of ThreeSpots are there
    // to make that index exist.
    static constexpr int KeyLevelIndex = 2;

    ChestKeys() { sdk.EditGameConfig().chestRoomEnabled = 1; }

    // The true argument brings in inactive entities too: the tests expect three spots even when
    // one or none of them is active.
    std::vector<LevelChestKey*> Spots() {
        return Level().GetEntity().GetComponentsInChildren<LevelChestKey>(true);
    }
    std::vector<std::string> VisibleSpots() {
        std::vector<std::string> names;
        for (LevelChestKey* key : Spots())
            if (key->GetEntity().ActiveInHierarchy()) names.push_back(key->GetEntity().Name());
        return names;
    }
    // Throws instead of returning null, so a test that needs a key stops here and not at a later
    // dereference.
    LevelChestKey& VisibleKey() {
        for (LevelChestKey* key : Spots())
            if (key->GetEntity().ActiveInHierarchy()) return *key;
        throw std::logic_error("no key shown");
    }
    SmallBall& BallAt(eng::Vec3 at, bool inactive) {
        BallsManager& balls = *Manager().GetBallsManager();
        if (!inactive) return *balls.CreateBall(*balls.BallTemplate(), nullptr, at);
        eng::Entity& e = engine.ActiveScene().Instantiate(balls.BallTemplate()->GetEntity(), at, eng::Quat::Identity());
        SmallBall& ball = *e.GetComponent<SmallBall>();
        ball.state = SmallBall::BallState::Inactive;
        // A kinematic body is not pulled by gravity, so the ball stays on the key for as long as
        // the test runs frames.
        ball.GetBody()->SetBodyType(eng::phys::BodyType::Kinematic);
        balls.Add(ball);
        return ball;
    }
    int StoredKeys() { return store.GetInt(ChestRoomData::KeyKeysAmount, 0); }
};

TEST_F(ChestKeys, OneSpotIsShownOnlyWhenAKeyIsDueAndTheSameOnEveryAttempt) {
    StartLevel(ThreeSpots, KeyLevelIndex);
    ASSERT_EQ(Spots().size(), 3u);
    const std::vector<std::string> shown = VisibleSpots();
    ASSERT_EQ(shown.size(), 1u);
    // Starting the same level again must pick the same spot; a fresh choice per attempt would show
    // up as a different name.
    for (int retry = 0; retry < 2; ++retry) {
        StartLevel(ThreeSpots, KeyLevelIndex);
        EXPECT_EQ(VisibleSpots(), shown);
    }

    struct Case {
        const char* what;
        int levelIndex, keysHeld, chestRoomEnabled;
    };
    // Each case breaks one condition and keeps the other two: index 1 instead of 2, three keys
    // held instead of 0, or the chest room switched off.
    for (const Case& c : {Case{"level 2 carries no key", 1, 0, 1}, Case{"three keys held", KeyLevelIndex, 3, 1},
                          Case{"chest room off", KeyLevelIndex, 0, 0}}) {
        store.SetInt(ChestRoomData::KeyKeysAmount, c.keysHeld);
        sdk.EditGameConfig().chestRoomEnabled = c.chestRoomEnabled;
        StartLevel(ThreeSpots, c.levelIndex);
        // The spots must still exist, so an empty visible list means hidden keys and not a level
        // that loaded without them.
        EXPECT_EQ(Spots().size(), 3u) << c.what;
        EXPECT_TRUE(VisibleSpots().empty()) << c.what;
    }
}

TEST_F(ChestKeys, AnInactiveBallLeavesTheKeyAndABallInPlayCollectsItAtOnceAndItFliesHome) {
    StartLevel(ThreeSpots, KeyLevelIndex);
    LevelChestKey& key = VisibleKey();
    const eng::Vec3 at = key.GetTransform().Position();
    BallAt(at, true);
    engine.Advance(10);
    EXPECT_FALSE(key.IsCollected());
    EXPECT_EQ(StoredKeys(), 0);

    eng::Entity& keyObject = key.GetEntity();
    // The key's entity is destroyed when its flight ends. This reference then yields null, while
    // keyObject may be used only before that point.
    const eng::Ref<eng::Entity> alive(&keyObject);
    // About 0.58 units from the key's centre (0.3 across, 0.5 up), so collecting does not depend
    // on an exact hit.
    BallAt(at + eng::Vec3{0.3f, 0.5f, 0}, false);
    engine.Advance(2);
    ASSERT_TRUE(key.IsCollected());
    EXPECT_EQ(StoredKeys(), 1);
    // The default of -1 keeps a value that was never written apart from a real index, since 0 is a
    // valid level.
    EXPECT_EQ(store.GetInt(ChestRoomData::KeyLastKeyCollectLevelIndex, -1), KeyLevelIndex);
    KeysLayoutController& row = *Ui().keysLayout;
    EXPECT_EQ(row.FilledCount(), 0);  // filled when the key arrives

    // 0.4 s of the collect animation, then a flight of about 0.8 s towards the slot.
    const eng::Vec2 start = keyObject.GetTransform().Position().XY();
    // With the 2 frames above this makes 22, about 0.37 s at 60 frames a second: still inside the
    // 0.4 s animation, so the key must not have moved.
    engine.Advance(20);
    EXPECT_EQ(keyObject.GetTransform().Position().XY(), start);
    EXPECT_NEAR(row.Opacity(), 1.f, 1e-4f);
    ASSERT_TRUE(RunUntil([&] { return !alive.Get(); }, 70));
    EXPECT_EQ(row.FilledCount(), 1);
    engine.Advance(100);
    EXPECT_NEAR(row.Opacity(), 0.f, 1e-4f);
}

TEST_F(ChestKeys, AKeyCollectedInAFailedLevelIsKeptAndTheRetryShowsNone) {
    StartLevel(ThreeSpots, KeyLevelIndex);
    // Collects directly, without a ball, because only what survives the failed level matters here.
    VisibleKey().ProcessCollect();
    LoseStage();
    ASSERT_TRUE(RunUntil([&] { return Ui().IsFailPanelShown(); }, 600));
    StartLevel(ThreeSpots, KeyLevelIndex);
    EXPECT_EQ(GameData::Inst().GetChestRoomData().GetKeysAmount(), 1);
    EXPECT_TRUE(VisibleSpots().empty());
    EXPECT_EQ(Ui().keysLayout->FilledCount(), 1);
}

}  // namespace
}  // namespace game::test
