/*
 * Checks the SDK double that other tests can use in place of a real one: it writes down calls as
 * text and ends rewarded ads by script. Callbacks arrive on Update, at once when the ad is
 * unavailable, or when FinishRewarded is called.
 */
#include "sdk/RecordingSdk.h"

#include <gtest/gtest.h>

namespace {

TEST(RecordingSdk, KeepsCallsInOrderWithTheirArguments) {
    sdk::RecordingSdk recording;
    EXPECT_FALSE(recording.IsInitialized());
    sdk::HubkitConfig config;
    config.appKey = "id";
    recording.Init(config);
    // Unlike LocalSdk, this one is ready as soon as Init returns, with no Update.
    EXPECT_TRUE(recording.IsInitialized());
    EXPECT_EQ(recording.GetInitConfig().appKey, "id");
    recording.TrackLevelStarted(3);
    recording.TrackChunkStarted("3_1", 1);
    recording.TrackLevelFailed(3, 0);
    recording.ShowInterstitial("ad_interstitial_restart");
    recording.TrackSoftCurrencyOutcome(30, 100, "shop");
    // The whole list is compared, so the queries made above must leave no entry. Init is listed
    // without its config, which is read through GetInitConfig instead.
    EXPECT_EQ(recording.GetCallTexts(),
              (std::vector<std::string>{"Init()", "TrackLevelStarted(3)", "TrackChunkStarted(3_1, 1)",
                                        "TrackLevelFailed(3, 0)", "ShowInterstitial(ad_interstitial_restart)",
                                        "TrackSoftCurrencyOutcome(30, 100, shop)"}));
    EXPECT_EQ(recording.CountCalls("TrackLevelFailed"), 1);
}

TEST(RecordingSdk, ScriptedRewardedAvailabilityAndResults) {
    sdk::RecordingSdk recording;
    std::vector<bool> results;
    auto record = [&](bool success) { results.push_back(success); };

    recording.ShowRewarded("ad_rewarded_get_cup", record);  // default: succeeds on the next update
    EXPECT_TRUE(results.empty());
    recording.Update(0.0f);
    EXPECT_EQ(results, std::vector<bool>{true});

    recording.SetRewardedAvailable("ad_rewarded_get_ball", false);
    EXPECT_TRUE(recording.IsRewardedAvailable("ad_rewarded_get_cup"));
    recording.ShowRewarded("ad_rewarded_get_ball", record);  // unavailable: false at once
    EXPECT_EQ(results, (std::vector<bool>{true, false}));

    // With no scripted result, Update leaves the ad pending however much time it is given, and
    // FinishRewarded then runs the callback directly.
    recording.SetRewardedResult(std::nullopt);  // held open until the test ends it
    recording.ShowRewarded("ad_rewarded_get_cup", record);
    recording.Update(1.0f);
    EXPECT_TRUE(recording.HasPendingRewarded());
    recording.FinishRewarded(false);
    EXPECT_FALSE(recording.HasPendingRewarded());
    EXPECT_EQ(results, (std::vector<bool>{true, false, false}));
}

}  // namespace
