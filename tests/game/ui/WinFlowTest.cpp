// The win on a real level: what is stored before the win screen opens, the stars lit and flown into
// the coin counter, and the next button that starts the next level once behind its interstitial.
#include "engine/core/Entity.h"
#include "engine/ui/Button.h"
#include "game/data/GameVisualData.h"
#include "game/ui/StarCounter.h"
#include "game/ui/StarManager.h"
#include "game/ui/StarPanel.h"
#include "game/ui/WinPanel.h"
#include "tests/game/ui/ScreensScene.h"

namespace game::test {
namespace {

// Notes the stored progress at the moment the win screen's object comes on.
struct OpenWatcher : eng::Component {
    int levelIndex = -1, coins = -1, best = -1;
    void OnEnable() override {
        GameData& data = GameData::Inst();
        levelIndex = data.GetCurrentLevelIndex();
        coins = data.GetStarCoins();
        best = data.GetLevelStarsData().GetLevelStars(0);
    }
};

class WinFlow : public ScreensScene {
protected:
    static constexpr const char* TwoLevels = R"({"levels":[{"borders":["B4"]},{"borders":["B2"]}]})";
    // Plays the first level to its win.
    void Win() {
        StartLevel(TwoLevels);
        Ui().winPanel->GetEntity().AddComponent<OpenWatcher>();
        Stroke({{-1.7f, 19.5f}, {4.5f, 17.2f}});
        ASSERT_TRUE(RunUntil([&] { return InBorderState(BorderPhaseState::Success); }));
        ASSERT_TRUE(RunUntil([&] { return Ui().winPanel->IsShown(); }, 5));
    }
    int Stars() { return Manager().GetStarManager()->CurrentLevelStarCount(); }
    int DisplayedCoins() { return Manager().GetGameVisualData()->GetStarCoins().GetAmount(); }
    int LitStars(StarPanel& panel) {
        int n = 0;
        for (const auto& star : panel.starsTransforms)
            if (star && star->GetEntity().ActiveInHierarchy()) ++n;
        return n;
    }
};

TEST_F(WinFlow, ProgressIsStoredBeforeTheScreenAndNextFliesTheStarsIntoTheCounter) {
    Win();
    const int stars = Stars();
    ASSERT_GT(stars, 0);
    const OpenWatcher& seen = *Ui().winPanel->GetEntity().GetComponent<OpenWatcher>();
    EXPECT_EQ(seen.levelIndex, 1);
    EXPECT_EQ(seen.coins, stars);
    EXPECT_EQ(seen.best, stars);

    WinPanel& panel = *Ui().winPanel;
    StarPanel& starPanel = *panel.starPanel;
    engine.Advance(60);
    EXPECT_EQ(LitStars(starPanel), stars);
    EXPECT_TRUE(panel.btnNext->GetEntity().ActiveSelf());
    EXPECT_EQ(DisplayedCoins(), 0);  // the coins arrive with the stars
    EXPECT_TRUE(Ui().starCounter->GetEntity().IsDescendantOf(panel.GetEntity()));

    const std::uint64_t before = Manager().InstanceId();
    panel.btnNext->OnClick.Invoke();
    panel.btnNext->OnClick.Invoke();
    engine.Advance(85);  // 1.42 s: the stars are home, the level has not moved on yet
    EXPECT_EQ(DisplayedCoins(), stars);
    EXPECT_EQ(LitStars(starPanel), 0);
    EXPECT_EQ(Interstitials("ad_interstitial_win_next"), 0);
    ASSERT_TRUE(Reloaded(before));
    EXPECT_EQ(Interstitials("ad_interstitial_win_next"), 1);
    EXPECT_EQ(Session().GetLevelIndex(), 1);
    EXPECT_EQ(Manager().GetGameVisualData()->GetStarCoins().GetAmount(), stars);
}

TEST_F(WinFlow, ARepeatedWinWithoutImprovementFliesItsStarsButPaysNothing) {
    GameData& data = GameData::ForceCreateInstance();
    data.GetLevelStarsData().SetLevelStars(0, 3);
    data.ChangeStarCoins(5, "");
    Win();
    EXPECT_EQ(Ui().winPanel->GetDeltaStars(), 0);
    EXPECT_EQ(GameData::Inst().GetStarCoins(), 5);
    engine.Advance(60);
    StarPanel& starPanel = *Ui().winPanel->starPanel;
    EXPECT_EQ(LitStars(starPanel), Stars());
    Ui().winPanel->btnNext->OnClick.Invoke();
    engine.Advance(85);
    EXPECT_EQ(LitStars(starPanel), 0);
    EXPECT_EQ(DisplayedCoins(), 5);
}

}  // namespace
}  // namespace game::test
