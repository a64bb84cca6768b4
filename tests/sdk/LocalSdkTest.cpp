/*
 * Drives LocalSdk through simulated time and checks what a game sees of it: initialisation, ads,
 * consent, the rating prompt, remote configuration and analytics. Time moves when a test calls
 * Update, often through Run, and a button press takes effect on the Update that follows. Tests
 * then read the overlay, callback results, captured log or files in the data folder. LocalSdk
 * objects made in one test share that folder, so a later one acts as the next run of the game.
 */
#include "sdk/LocalSdk.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>

#include "engine/core/Log.h"
#include "tests/sdk/SdkTestFolders.h"
#include "BuildPaths.h"

namespace {

using sdk::LocalSdk;
using sdk::LocalSdkSettings;
using sdk::OverlayKind;

class LocalSdkTest : public SdkTestFolders {
protected:
    // Settings without interstitial pacing, for the tests of everything else.
    static LocalSdkSettings Unpaced() {
        LocalSdkSettings settings;
        settings.interstitialPacing = sdk::InterstitialPacing::Off();
        return settings;
    }
    // Steps in frames of 1/60 s up to `seconds` of real time.
    static void Run(LocalSdk& localSdk, float seconds) {
        // The 1e-4 margin absorbs float rounding: after 30 steps t is about 0.5, and if it came
        // out a hair lower, a plain t < 0.5 would add a 31st frame.
        for (float t = 0; t < seconds - 1e-4f; t += 1.0f / 60.0f) localSdk.Update(1.0f / 60.0f);
    }
    // Returns an SDK past initialisation, after Init and 30 frames. If a consent request is due,
    // it is already open on return.
    std::unique_ptr<LocalSdk> MakeReady(LocalSdkSettings settings = Unpaced()) {
        auto localSdk = std::make_unique<LocalSdk>(ContentDir(), DataDir(), std::move(settings));
        localSdk->Init({});
        Run(*localSdk, 0.5f);
        return localSdk;
    }
    std::vector<nlohmann::json> AnalyticsLines() {
        // The SDK is still alive when this reads, so a report has to be in the file once its Track
        // call returns. A missing file gives an empty list; a line that is not JSON makes parse
        // throw and fails the test.
        std::ifstream in(DataDir() / "analytics.jsonl");
        std::vector<nlohmann::json> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
};

TEST_F(LocalSdkTest, InitProgressCompletesWithinHalfASecondAndCallsBackFromUpdate) {
    LocalSdk localSdk(ContentDir(), DataDir());
    EXPECT_EQ(localSdk.GetInitProgress(), 0.0f);
    localSdk.Update(1.0f);  // nothing runs before Init
    EXPECT_EQ(localSdk.GetInitProgress(), 0.0f);

    int initialized = 0;
    sdk::HubkitConfig config;
    config.appKey = "public-app-id";
    config.onInitialized = [&] { ++initialized; };
    eng::LogCapture log;
    localSdk.Init(config);
    EXPECT_EQ(initialized, 0);
    float last = localSdk.GetInitProgress();
    int frames = 0;
    // The cap of 600 frames turns a stuck initialisation into a failed check instead of an endless
    // loop; the allowed range is 2 to 30 frames.
    while (!localSdk.IsInitialized() && frames < 600) {
        localSdk.Update(1.0f / 60.0f);
        EXPECT_GE(localSdk.GetInitProgress(), last);
        last = localSdk.GetInitProgress();
        ++frames;
    }
    EXPECT_LE(frames, 30);
    EXPECT_GT(frames, 1);
    EXPECT_EQ(initialized, 1);
    localSdk.Update(1.0f);
    EXPECT_EQ(initialized, 1);
    EXPECT_EQ(log.CountContaining("public-app-id"), 0);

    localSdk.Init(config);
    EXPECT_TRUE(log.HasError("Publisher SDK initialisation was asked for twice; the second call is ignored"));
}

TEST_F(LocalSdkTest, RemoteConfigFromTheBundledFileOrTheOneGiven) {
    Write(ContentDir() / "remote-config.json", R"({"showRateUsAtLevelIndex": 6, "newCups": 1})");
    Write(Root() / "other.json", R"({"showRateUsAtLevelIndex": 9})");
    {
        LocalSdk localSdk(ContentDir(), DataDir());
        EXPECT_EQ(localSdk.GetGameConfig().showRateUsAtLevelIndex, 3);  // defaults before Init
        // No Update follows, so the configuration has to be in place when Init returns.
        localSdk.Init({});
        EXPECT_EQ(localSdk.GetGameConfig().showRateUsAtLevelIndex, 6);
        EXPECT_TRUE(localSdk.GetGameConfig().IsNewCups());
    }
    {
        LocalSdkSettings settings = Unpaced();
        settings.remoteConfigFile = Root() / "other.json";
        LocalSdk localSdk(ContentDir(), DataDir(), settings);
        localSdk.Init({});
        EXPECT_EQ(localSdk.GetGameConfig().showRateUsAtLevelIndex, 9);
        EXPECT_FALSE(localSdk.GetGameConfig().IsNewCups());  // the given file replaces the bundled one
    }
}

TEST_F(LocalSdkTest, MissingOrMalformedRemoteConfigLogsAndUsesDefaults) {
    {
        // The fixture writes no remote-config.json, so this block covers the missing file. In the
        // next one the text breaks off after a readable 6, yet the default 3 applies: nothing is
        // kept from a broken file.
        eng::LogCapture log;
        LocalSdk localSdk(ContentDir(), DataDir());
        localSdk.Init({});
        EXPECT_EQ(log.CountContaining("Remote config file could not be read, defaults used"), 1);
        EXPECT_EQ(localSdk.GetGameConfig().cupsUnlockProgression, "1,7,12,20");
    }
    {
        Write(ContentDir() / "remote-config.json", R"({"showRateUsAtLevelIndex": 6,)");
        eng::LogCapture log;
        LocalSdk localSdk(ContentDir(), DataDir());
        localSdk.Init({});
        EXPECT_EQ(log.CountContaining("remote config is not valid JSON; defaults used"), 1);
        EXPECT_EQ(localSdk.GetGameConfig().showRateUsAtLevelIndex, 3);
    }
}

TEST_F(LocalSdkTest, RewardedWatchedToTheEndSucceeds) {
    auto localSdk = MakeReady();
    ASSERT_TRUE(localSdk->IsRewardedAvailable("ad_rewarded_get_ball"));
    std::vector<bool> results;
    localSdk->ShowRewarded("ad_rewarded_get_ball", [&](bool success) { results.push_back(success); });
    EXPECT_TRUE(results.empty());
    // Held across the updates below, so secondsLeft and IsShown must come from the live overlay; a
    // GetOverlay that returned a copy would leave them frozen here.
    const auto& overlay = localSdk->GetOverlay();
    EXPECT_EQ(overlay.kind, OverlayKind::Rewarded);
    EXPECT_EQ(overlay.placement, "ad_rewarded_get_ball");
    EXPECT_TRUE(overlay.hasClose);
    EXPECT_TRUE(overlay.IsFullScreen());
    EXPECT_FALSE(localSdk->IsRewardedAvailable("ad_rewarded_get_ball"));

    // 4.9 s is 294 frames and leaves 0.1 s of a five-second ad; the tolerance of 0.02 is a little
    // more than one frame (0.0167 s).
    Run(*localSdk, 4.9f);
    EXPECT_TRUE(results.empty());
    EXPECT_NEAR(overlay.secondsLeft, 0.1f, 0.02f);
    Run(*localSdk, 0.2f);
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_FALSE(overlay.IsShown());
    EXPECT_TRUE(localSdk->IsRewardedAvailable("ad_rewarded_get_ball"));
}

TEST_F(LocalSdkTest, RewardedClosedEarlyFailsOnTheNextUpdate) {
    auto localSdk = MakeReady();
    std::vector<bool> results;
    localSdk->ShowRewarded("ad_rewarded_skip_level_hud", [&](bool success) { results.push_back(success); });
    Run(*localSdk, 1.0f);
    localSdk->PressClose();
    EXPECT_TRUE(results.empty());
    // A zero-length Update delivers the result without moving the clock. The 10 s run below goes
    // past the ad's normal end and shows that a closed ad does not report again.
    localSdk->Update(0.0f);
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_FALSE(localSdk->GetOverlay().IsShown());
    Run(*localSdk, 10.0f);
    EXPECT_EQ(results.size(), 1u);
}

TEST_F(LocalSdkTest, ACallbackMayAskForTheNextAd) {
    auto localSdk = MakeReady();
    bool second = false;
    // The first ad has to be cleared before its callback runs; clearing it afterwards would wipe
    // the ad requested in here. The first ends at about 5.0 s of the 5.1 s run, so the second is
    // open when that run ends.
    localSdk->ShowRewarded("ad_rewarded_get_cup", [&](bool) {
        localSdk->ShowRewarded("ad_rewarded_get_cup", [&](bool success) { second = success; });
    });
    Run(*localSdk, 5.1f);
    EXPECT_EQ(localSdk->GetOverlay().kind, OverlayKind::Rewarded);
    Run(*localSdk, 5.1f);
    EXPECT_TRUE(second);
}

TEST_F(LocalSdkTest, InterstitialLastsAboutOneAndAHalfSecondsAndCanBeClosed) {
    auto localSdk = MakeReady();
    localSdk->ShowBanner();
    EXPECT_TRUE(localSdk->GetBanner().visible);
    localSdk->ShowInterstitial("ad_interstitial_win_next");
    EXPECT_EQ(localSdk->GetOverlay().kind, OverlayKind::Interstitial);
    EXPECT_EQ(localSdk->GetOverlay().placement, "ad_interstitial_win_next");
    EXPECT_FALSE(localSdk->GetBanner().visible);  // covered by the full-screen ad
    EXPECT_FALSE(localSdk->IsRewardedAvailable("ad_rewarded_get_cup"));
    // 84 frames leave the ad open and 9 more, 1.55 s in total, end it. The banner then returns by
    // itself, since ShowBanner is a standing request that a full-screen ad just covers.
    Run(*localSdk, 1.4f);
    EXPECT_EQ(localSdk->GetOverlay().kind, OverlayKind::Interstitial);
    Run(*localSdk, 0.15f);
    EXPECT_FALSE(localSdk->GetOverlay().IsShown());
    EXPECT_TRUE(localSdk->GetBanner().visible);

    localSdk->ShowInterstitial("ad_interstitial_restart");
    localSdk->ShowInterstitial("ad_interstitial_fail_retry");  // one at a time
    EXPECT_EQ(localSdk->GetOverlay().placement, "ad_interstitial_restart");
    localSdk->Update(0.1f);
    localSdk->PressAccept();  // no such button: ignored
    localSdk->Update(0.0f);
    EXPECT_TRUE(localSdk->GetOverlay().IsShown());
    localSdk->PressClose();
    localSdk->Update(0.0f);
    EXPECT_FALSE(localSdk->GetOverlay().IsShown());
}

TEST_F(LocalSdkTest, InterstitialsArePacedByLevelIntervalAndRewardedAds) {
    LocalSdkSettings settings;  // the shipped pacing
    // A scripted result ends the rewarded ad on the next Update with no overlay, so it takes no
    // time from the sums below.
    settings.rewardedResult = true;
    const sdk::InterstitialPacing pacing = settings.interstitialPacing;
    auto localSdk = MakeReady(settings);
    // Asks for an interstitial and says whether it opened. A shown ad is run for 2.0 s, past its
    // end, so that it cannot block the next request; a refused one leaves the clock alone.
    auto shows = [&] {
        localSdk->ShowInterstitial("ad_interstitial_restart");
        const bool shown = localSdk->GetOverlay().kind == OverlayKind::Interstitial;
        if (shown) Run(*localSdk, 2.0f);
        return shown;
    };
    // The pacing learns the level from this analytics call, and minLevelNumber itself is the first
    // level with ads.
    localSdk->TrackLevelStarted(pacing.minLevelNumber - 1);
    EXPECT_FALSE(shows()) << "before the first level with ads";
    localSdk->TrackLevelStarted(pacing.minLevelNumber);
    EXPECT_TRUE(shows());
    EXPECT_FALSE(shows()) << "right after another interstitial";
    // With the 2.0 s spent inside shows(), this makes minIntervalSeconds - 2.1 s since the ad
    // opened, still too early; the 2.2 s below bring it to minIntervalSeconds + 0.1 s. The sums
    // need an interval above 4.1 s, as Run does nothing for a negative time.
    Run(*localSdk, pacing.minIntervalSeconds - 4.1f);
    EXPECT_FALSE(shows());
    Run(*localSdk, 2.2f);
    localSdk->ShowRewarded("ad_rewarded_get_ball", [](bool) {});
    localSdk->Update(0.0f);
    EXPECT_FALSE(shows()) << "right after a rewarded ad";
    Run(*localSdk, pacing.afterRewardedSeconds);
    EXPECT_TRUE(shows());
}

TEST_F(LocalSdkTest, WithAdsOffNothingIsShownAndRewardedFailsAtOnce) {
    LocalSdkSettings settings = Unpaced();
    settings.adsAvailable = false;
    auto localSdk = MakeReady(settings);
    localSdk->ShowBanner();
    EXPECT_FALSE(localSdk->GetBanner().visible);
    localSdk->ShowInterstitial("ad_interstitial_restart");
    EXPECT_FALSE(localSdk->GetOverlay().IsShown());
    EXPECT_FALSE(localSdk->IsRewardedAvailable("ad_rewarded_get_ball"));
    std::vector<bool> results;
    // With ads off the callback runs inside ShowRewarded, before it returns, so a caller must be
    // ready for a result without an Update in between.
    localSdk->ShowRewarded("ad_rewarded_get_ball", [&](bool success) { results.push_back(success); });
    EXPECT_EQ(results, std::vector<bool>{false});

    localSdk->SetAdsAvailable(true);  // the banner asked for earlier comes back
    EXPECT_TRUE(localSdk->GetBanner().visible);
    EXPECT_TRUE(localSdk->IsRewardedAvailable("ad_rewarded_get_ball"));
    localSdk->SetAdsAvailable(false);
    EXPECT_FALSE(localSdk->GetBanner().visible);
}

TEST_F(LocalSdkTest, NoAdsBeforeInitCompletes) {
    LocalSdk localSdk(ContentDir(), DataDir());
    localSdk.Init({});
    EXPECT_FALSE(localSdk.IsRewardedAvailable("ad_rewarded_get_ball"));
    localSdk.ShowInterstitial("ad_interstitial_restart");
    EXPECT_FALSE(localSdk.GetOverlay().IsShown());
}

TEST_F(LocalSdkTest, ScriptedRewardedResultEndsOnTheNextUpdateWithoutAnOverlay) {
    for (bool scripted : {true, false}) {
        LocalSdkSettings settings = Unpaced();
        settings.rewardedResult = scripted;
        auto localSdk = MakeReady(settings);
        std::vector<bool> results;
        localSdk->ShowRewarded("ad_rewarded_get_chest_keys", [&](bool success) { results.push_back(success); });
        EXPECT_FALSE(localSdk->GetOverlay().IsShown());
        EXPECT_TRUE(results.empty());
        localSdk->Update(0.0f);
        EXPECT_EQ(results, std::vector<bool>{scripted});
    }
}

TEST_F(LocalSdkTest, RatingPromptOncePerRunAndNeverAgainOnceAnswered) {
    {
        // The three instances act as three runs on one data folder. Closing the prompt blocks it
        // for the rest of that run and is forgotten by the next; accepting it is saved and blocks
        // it in the later run too.
        auto localSdk = MakeReady();
        localSdk->ShowInterstitial("ad_interstitial_win_next");
        localSdk->ShowRatingPrompt();  // waits for the ad
        EXPECT_EQ(localSdk->GetOverlay().kind, OverlayKind::Interstitial);
        Run(*localSdk, 1.6f);
        EXPECT_EQ(localSdk->GetOverlay().kind, OverlayKind::RatingPrompt);
        EXPECT_TRUE(localSdk->GetOverlay().hasAccept);
        localSdk->PressClose();  // not now
        localSdk->Update(0.0f);
        localSdk->ShowRatingPrompt();
        EXPECT_FALSE(localSdk->GetOverlay().IsShown());
    }
    {
        auto localSdk = MakeReady();  // a new run asks again
        localSdk->ShowRatingPrompt();
        ASSERT_EQ(localSdk->GetOverlay().kind, OverlayKind::RatingPrompt);
        localSdk->PressAccept();
        localSdk->Update(0.0f);
        EXPECT_TRUE(localSdk->IsRatingAnswered());
    }
    auto localSdk = MakeReady();
    localSdk->ShowRatingPrompt();
    EXPECT_FALSE(localSdk->GetOverlay().IsShown());
}

TEST_F(LocalSdkTest, ConsentAskedWhereRulesApplyAndRevocationRemembered) {
    LocalSdkSettings settings = Unpaced();
    settings.consentRulesApply = true;
    {
        auto localSdk = MakeReady(settings);
        EXPECT_TRUE(localSdk->IsConsentApplicable());
        ASSERT_EQ(localSdk->GetOverlay().kind, OverlayKind::ConsentRequest);
        localSdk->PressAccept();
        localSdk->Update(0.0f);
        EXPECT_EQ(localSdk->GetConsentState(), sdk::ConsentState::Given);
    }
    {
        auto localSdk = MakeReady(settings);
        EXPECT_FALSE(localSdk->GetOverlay().IsShown());  // answered already
        localSdk->RevokeConsent();
        EXPECT_EQ(localSdk->GetOverlay().kind, OverlayKind::ConsentRevoked);
        EXPECT_FALSE(localSdk->GetOverlay().hasAccept);
        localSdk->PressClose();
        localSdk->Update(0.0f);
        EXPECT_FALSE(localSdk->GetOverlay().IsShown());
    }
    // Revoked counts as an answer: the third run loads it and does not ask again.
    auto localSdk = MakeReady(settings);
    EXPECT_EQ(localSdk->GetConsentState(), sdk::ConsentState::Revoked);
    EXPECT_FALSE(localSdk->GetOverlay().IsShown());

    LocalSdk outside(ContentDir(), DataDir());  // rules do not apply: no dialog, no button
    EXPECT_FALSE(outside.IsConsentApplicable());
}

TEST_F(LocalSdkTest, CorruptStateFileLogsAndStartsFromDefaults) {
    // The text breaks off inside a string, so it is not JSON. The defaults hold no answer, which
    // is why the consent request opens.
    Write(DataDir() / "sdk-state.json", "{\"consent\": \"giv");
    LocalSdkSettings settings = Unpaced();
    settings.consentRulesApply = true;
    eng::LogCapture log;
    auto localSdk = MakeReady(settings);
    EXPECT_EQ(log.CountContaining("SDK state file is unreadable or corrupt, defaults used"), 1);
    EXPECT_EQ(localSdk->GetOverlay().kind, OverlayKind::ConsentRequest);
    localSdk->PressClose();  // decline
    localSdk->Update(0.0f);
    EXPECT_EQ(sdk::LocalSdkState::Load(DataDir() / "sdk-state.json").consent, sdk::ConsentState::Declined);
}

TEST_F(LocalSdkTest, EveryReportIsOneJsonLineWithATimestamp) {
    auto localSdk = MakeReady();
    localSdk->TrackApplicationLoaded();
    localSdk->TrackLevelStarted(4);
    localSdk->TrackChunkStarted("4_1", 1);
    // The chunk name is not passed here: the SDK takes "4_1" from the last TrackChunkStarted.
    // TrackChunkFailed below gets both name and stage, "4_2" and 2, the same way, so a start has
    // to come before either call.
    localSdk->TrackChunkCompleted(1);
    localSdk->TrackChunkStarted("4_2", 2);
    localSdk->TrackChunkFailed();
    localSdk->TrackLevelFailed(4, 0);
    localSdk->TrackLevelCompleted(4, 0);
    localSdk->TrackSoftCurrencyIncome(25, 100, "level_win");
    localSdk->TrackSoftCurrencyOutcome(30, 125, "shop \"random\" ball");
    localSdk->ReportRewardedOffer("ad_rewarded_get_ball", "");

    using nlohmann::json;
    // nlohmann::json turns a brace list into an object when its elements are pairs that start with
    // a string. An empty extra is still expected as a field.
    const std::vector<json> expected = {
        {{"event", "application_loaded"}},
        {{"event", "level_started"}, {"level", 4}},
        {{"event", "chunk_started"}, {"chunk", "4_1"}, {"stage", 1}},
        {{"event", "chunk_completed"}, {"chunk", "4_1"}, {"stage", 1}},
        {{"event", "chunk_started"}, {"chunk", "4_2"}, {"stage", 2}},
        {{"event", "chunk_failed"}, {"chunk", "4_2"}, {"stage", 2}},
        {{"event", "level_failed"}, {"level", 4}, {"score", 0}},
        {{"event", "level_completed"}, {"level", 4}, {"score", 0}},
        {{"event", "soft_currency_income"}, {"amount", 25}, {"balanceBefore", 100}, {"source", "level_win"}},
        {{"event", "soft_currency_outcome"}, {"amount", 30}, {"balanceBefore", 125}, {"source", "shop \"random\" ball"}},
        {{"event", "rewarded_offer"}, {"placement", "ad_rewarded_get_ball"}, {"extra", ""}},
    };
    auto lines = AnalyticsLines();
    ASSERT_EQ(lines.size(), expected.size());
    const std::regex timestamp(R"(\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}\.\d{3}Z)");
    for (size_t i = 0; i < lines.size(); ++i) {
        ASSERT_TRUE(lines[i].contains("timestamp")) << i;
        EXPECT_TRUE(std::regex_match(lines[i]["timestamp"].get<std::string>(), timestamp)) << lines[i];
        // The time differs from run to run, so its form is checked and then it is removed; the
        // rest must match exactly, and a surplus field fails too.
        lines[i].erase("timestamp");
        EXPECT_EQ(lines[i], expected[i]);
    }
}

TEST_F(LocalSdkTest, ReportsWaitForConsentWhereRulesApply) {
    LocalSdkSettings settings = Unpaced();
    settings.consentRulesApply = true;
    auto localSdk = MakeReady(settings);
    // The consent request is still open, so this report is dropped, not queued: accepting does not
    // bring level 1 into the file. Revoking later stops level 3 at once, without an Update.
    localSdk->TrackLevelStarted(1);
    localSdk->PressAccept();
    localSdk->Update(0.0f);
    localSdk->TrackLevelStarted(2);
    localSdk->RevokeConsent();
    localSdk->TrackLevelStarted(3);
    auto lines = AnalyticsLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["level"], 2);
}

TEST_F(LocalSdkTest, UnwritableAnalyticsFileLogsOnceAndPlayGoesOn) {
    // The folder has to go first, since a directory cannot be opened for writing. With a plain
    // file in its place, no file can be created below that path.
    std::filesystem::remove_all(DataDir());
    Write(DataDir(), "a file where the data folder should be");
    eng::LogCapture log;
    auto localSdk = MakeReady();
    localSdk->TrackLevelStarted(1);
    localSdk->TrackLevelStarted(2);
    EXPECT_EQ(log.CountContaining("Analytics file could not be opened, reports are dropped"), 1);
}

// The shipped content: the bundled remote configuration applies cleanly and every text the SDK shows
// has its string.
TEST_F(LocalSdkTest, BundledContentLoadsWithoutErrors) {
    eng::LogCapture log;
    LocalSdkSettings settings = Unpaced();
    settings.consentRulesApply = true;
    LocalSdk localSdk(LASSODROP_CONTENT_DIR, DataDir(), settings);
    localSdk.Init({});
    Run(localSdk, 0.5f);
    ASSERT_EQ(localSdk.GetOverlay().kind, OverlayKind::ConsentRequest);
    // Consent is answered first so that the other overlays can open. The rating prompt then waits
    // behind the interstitial; the 2.0 s run ends the ad and opens the prompt, which the next
    // PressAccept answers.
    localSdk.PressAccept();
    localSdk.Update(0);
    localSdk.ShowBanner();
    localSdk.ShowInterstitial("ad_interstitial_restart");
    localSdk.ShowRatingPrompt();
    Run(localSdk, 2.0f);
    localSdk.PressAccept();
    localSdk.Update(0);
    localSdk.ShowRewarded("ad_rewarded_get_cup", {});
    localSdk.PressClose();
    localSdk.Update(0);
    localSdk.RevokeConsent();
    for (const auto& line : log.Lines()) EXPECT_NE(line.level, eng::Log::Level::Error) << line.text;

    const auto& levels = localSdk.GetGameConfig().levelsConfig;
    ASSERT_TRUE(levels.has_value());
    // The field holds JSON as text inside the configuration, so it is parsed a second time; parse
    // throws on broken text and at throws if the list is absent.
    auto list = nlohmann::json::parse(*levels);
    EXPECT_FALSE(list.at("levels").empty());
    EXPECT_EQ(localSdk.GetLocalizedString("level_label", "12", std::nullopt), "Level 12");
}

}  // namespace
