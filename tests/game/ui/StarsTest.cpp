// Stars on real levels: the thresholds over the reference count, the heads-up light-up queue and the
// star rule that pays improvements in coins.
#include <optional>

#include "engine/core/Entity.h"
#include "engine/ui/RectTransform.h"
#include "game/balls/GameUtils.h"
#include "game/ui/LevelNumAndStartHolder.h"
#include "game/ui/StarManager.h"
#include "game/ui/StarPanel.h"
#include "tests/game/ui/ScreensScene.h"

namespace game::test {
namespace {

// Gives short access to the star rule and to the row of stars in the heads-up display, both taken
// from the running level.
class Stars : public ScreensScene {
protected:
    StarManager& Manager_() { return *Manager().GetStarManager(); }
    StarPanel& HudStars() { return *Ui().labelLevelAndStarPanel->starPanel; }
};

TEST_F(Stars, ThresholdsFollowTheReferenceCountOneStarPerBall) {
    StartLevel(Hinge);
    Session().SetBallsToWinAmount(80);
    StarManager& stars = Manager_();
    // The reference count is the balls needed divided by the first star coefficient: 80 / 0.8 =
    // 100.
    ASSERT_EQ(stars.GetFinishBallsCount(), 100);
    // The thresholds are 80, 83 and 85 of the 100 reference balls, and a count has to exceed them:
    // 83 still gives one star, 84 gives two. The counts rise step by step because one call adds at
    // most one star.
    const std::pair<int, int> arrivals[] = {{80, 0}, {81, 1}, {83, 1}, {84, 2}, {85, 2}, {86, 3}, {200, 3}};
    for (const auto& [balls, expected] : arrivals) {
        stars.SetBalls(balls);
        EXPECT_EQ(stars.CurrentLevelStarCount(), expected) << balls << " balls";
    }
}

TEST_F(Stars, OneBallCrossingTwoThresholdsAddsOneStarAndLightsIt) {
    StartLevel(Hinge);
    Session().SetBallsToWinAmount(80);
    // 84 is above both 80 and 83, yet the first call grants only one star. The same count passed
    // again brings the second.
    Manager_().SetBalls(84);
    EXPECT_EQ(Manager_().CurrentLevelStarCount(), 1);
    EXPECT_EQ(HudStars().GetCurrentStarCount(), 1);
    Manager_().SetBalls(84);
    EXPECT_EQ(Manager_().CurrentLevelStarCount(), 2);
    EXPECT_EQ(HudStars().GetCurrentStarCount(), 2);
}

TEST_F(Stars, TwoStarsLightOneAfterTheOther) {
    StartLevel(Hinge);
    StarPanel& panel = HudStars();
    panel.ShowStar();
    // Asked for while the first star is still lighting up, so this one has to wait in the queue.
    panel.ShowStar();
    eng::Entity& first = panel.starsTransforms[0]->GetEntity();
    eng::Entity& second = panel.starsTransforms[1]->GetEntity();
    EXPECT_TRUE(first.ActiveSelf());
    EXPECT_FALSE(second.ActiveSelf());
    // The two advances close in on the moment of the change: at 41 frames the first star has its
    // full size and the second is still off, at 43 the second is on.
    engine.Advance(41);  // 0.68 s
    EXPECT_FLOAT_EQ(first.GetTransform().LocalScale().x, 1.f);
    EXPECT_FALSE(second.ActiveSelf());
    engine.Advance(2);  // 0.72 s
    EXPECT_TRUE(second.ActiveSelf());
    engine.Advance(60);
    EXPECT_FLOAT_EQ(second.GetTransform().LocalScale().x, 1.f);
    EXPECT_FALSE(panel.starsTransforms[2]->GetEntity().ActiveSelf());
}

TEST_F(Stars, TheStarRulePaysOnlyTheImprovement) {
    struct Case {
        std::optional<int> stored;
        int stars, coinsAdded, best;
    };
    // Coins are paid for the stars above the stored best: 1 stored and 3 reached pays 2, while 3
    // stored and 2 reached pays nothing and keeps 3.
    const Case cases[] = {{std::nullopt, 1, 1, 1}, {1, 3, 2, 3}, {3, 2, 0, 3}, {std::nullopt, 0, 0, 0}};
    // No level is started in this test, so it creates the game data itself.
    GameData& data = GameData::ForceCreateInstance();
    int level = 0;
    for (const Case& c : cases) {
        // Each case has a level of its own, so a best result stored by one does not affect the
        // next.
        ++level;
        if (c.stored) data.GetLevelStarsData().SetLevelStars(level, *c.stored);
        // The coins add up over the cases, so only the difference from this value is checked.
        const int coins = data.GetStarCoins();
        EXPECT_EQ(GameUtils::TrySetStarsForLevel(level, c.stars), c.coinsAdded);
        EXPECT_EQ(data.GetStarCoins() - coins, c.coinsAdded);
        EXPECT_EQ(data.GetLevelStarsData().GetLevelStars(level), c.best);
    }
}

}  // namespace
}  // namespace game::test
