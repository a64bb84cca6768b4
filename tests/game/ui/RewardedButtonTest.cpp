// A rewarded button on the real heads-up skip button: availability, the loader icon, the offer report,
// and the ways a tap ends without an ad.
#include <vector>

#include "engine/core/Entity.h"
#include "engine/render/Animator.h"
#include "engine/ui/Button.h"
#include "game/ui/RewardedButtonHandler.h"
#include "game/ui/RewardedIconGroup.h"
#include "tests/game/ui/ScreensScene.h"

namespace game::test {
namespace {

// Takes the skip button of the game scene through its offer, its wait and its tap, with the
// recording SDK playing the ad network. Start sets whether an ad is ready before the level loads,
// then activates the button and hands it a callback that appends each outcome to results. Tests
// run the click action directly and read two things: results, where an empty list means no outcome
// yet, and the SDK's calls, which show whether an ad was requested.
class RewardedButton : public ScreensScene {
protected:
    static constexpr const char* Place = "ad_rewarded_skip_level_hud";
    RewardedButtonHandler& Start(bool adReady, std::function<bool()> preClick = {}) {
        sdk.SetRewardedAvailable(adReady);
        StartLevel(Hinge);
        RewardedButtonHandler& handler = *Ui().btnSkip;
        handler.GetEntity().SetActive(true);
        handler.Init(Place, [this](bool success) { results.push_back(success); }, std::move(preClick));
        return handler;
    }
    std::string IconState(RewardedButtonHandler& h) { return h.iconGroup->iconSwitchAnimator->CurrentState(); }
    std::vector<bool> results;
};

TEST_F(RewardedButton, WaitsForAnAdWithItsLoaderAndWakesWithinHalfASecond) {
    RewardedButtonHandler& button = Start(false);
    // Each time it is enabled it reports the offer.
    const int offers = sdk.CountCalls("ReportRewardedOffer");
    // Switched off and on again so that exactly one more offer is counted, whatever the setup
    // reported before.
    button.GetEntity().SetActive(false);
    button.GetEntity().SetActive(true);
    EXPECT_EQ(sdk.CountCalls("ReportRewardedOffer"), offers + 1);
    EXPECT_EQ(sdk.GetCalls().back().Text(), std::string("ReportRewardedOffer(") + Place + ", )");
    engine.Advance(1);
    EXPECT_FALSE(button.IsAbleToClick());
    EXPECT_FALSE(button.GetButton()->interactable);
    EXPECT_EQ(IconState(button), "Loader");
    sdk.SetRewardedAvailable(true);
    int frames = 0;
    // The limit of 60 ends the loop if the button never wakes; the count then fails the check for
    // 30 frames below.
    while (!button.IsAbleToClick() && frames < 60) {
        engine.Advance(1);
        ++frames;
    }
    EXPECT_LE(frames, 30);  // 0.5 s at 60 frames a second
    EXPECT_TRUE(button.GetButton()->interactable);
    // The icon gets one more frame to follow, as the button may become clickable before the
    // animator has changed state.
    engine.Advance(1);
    EXPECT_EQ(IconState(button), "Icon");
}

TEST_F(RewardedButton, ATapWithNoAdFailsAtOnce) {
    RewardedButtonHandler& button = Start(false);
    button.GetClickAction()();
    // No frame has run since the tap, so the failure is delivered inside the click action itself.
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_EQ(Calls("ShowRewarded", Place), 0);
}

TEST_F(RewardedButton, APreClickCheckSwallowsTheTap) {
    // A check that returns true has dealt with the tap: although an ad is ready, neither an ad nor
    // a result follows.
    RewardedButtonHandler& button = Start(true, [] { return true; });
    button.GetClickAction()();
    engine.Advance(2);
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(Calls("ShowRewarded", Place), 0);
}

TEST_F(RewardedButton, AFreeRewardNeedsNoAd) {
    RewardedButtonHandler& button = Start(false);
    // Overrides the missing ad: the button can be tapped at once, its ad icon is hidden, and the
    // tap succeeds directly.
    button.SetForceFreeReward(true);
    EXPECT_TRUE(button.IsAbleToClick());
    EXPECT_FALSE(button.iconGroup->GetEntity().ActiveSelf());
    button.GetClickAction()();
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_EQ(Calls("ShowRewarded", Place), 0);
}

TEST_F(RewardedButton, AWatchedAdGrantsOnceWhenItCloses) {
    RewardedButtonHandler& button = Start(true);
    // With no result preset the ad stays open after the tap, so the test can see that nothing is
    // granted until FinishRewarded closes it.
    sdk.SetRewardedResult(std::nullopt);
    button.GetClickAction()();
    EXPECT_TRUE(results.empty());
    sdk.FinishRewarded(true);
    EXPECT_EQ(results, std::vector<bool>{true});
}

}  // namespace
}  // namespace game::test
