// The haptic service: one throttle on unscaled time, the variant the setting selects, the burst routine,
// and the preset tables of the variants.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "game/data/SettingsData.h"
#include "game/services/HapticService.h"
#include "game/services/HapticServiceAndroid.h"
#include "game/services/HapticServiceDebug.h"
#include "game/services/HapticServiceIOS.h"
#include "sdk/HapticsDevice.h"

namespace game::test {
namespace {

using sdk::HapticPreset;

// Records presets instead of vibrating, so the tests can compare exactly what a request plays.
// Requests go either through HapticService, with its throttle and the player's setting, or
// straight to one variant to check its table. Throttle tests set the unscaled clock by hand, while
// burst tests advance the engine, because a routine needs frames to run. The fixture's device is
// shared static state of the service, so it is set before the component is created and reset
// afterwards.
class RecordingDevice final : public sdk::HapticsDevice {
public:
    void Play(HapticPreset preset) override { played.push_back(preset); }
    void SetFallbackPreset(HapticPreset preset) override { fallbacks.push_back(preset); }
    std::vector<HapticPreset> played, fallbacks;
};

class Haptics : public ::testing::Test {
protected:
    Haptics() {
        HapticService::SetDevice(&device);
        service = &engine.ActiveScene().CreateEntity("Haptics").AddComponent<HapticService>();
    }
    // The component goes before the device is withdrawn, and the static pointer is cleared because
    // the device dies with this fixture.
    ~Haptics() override {
        engine.ActiveScene().Clear();
        HapticService::SetDevice(nullptr);
    }
    void HapticsOn() {
        // The setting can only be toggled, so the check keeps a second call from switching it off
        // again.
        if (!settings.IsHapticOn()) settings.ToggleHaptic();
    }
    // The unscaled clock, set directly: the throttles read nothing else.
    static void At(float seconds) { eng::Time::Mutable().realTime = seconds; }

    eng::Engine engine;
    eng::MemoryPrefsStore store;
    // Built on the store, which therefore has to be declared before it.
    SettingsData settings{store};
    RecordingDevice device;
    HapticService* service = nullptr;
};

TEST_F(Haptics, OneThrottleForAllKindsDropsWhatComesWithinTheCooldown) {
    HapticsOn();
    service->Initialize(&settings);
    At(1.0f);
    service->MakeLight();
    At(1.05f);
    service->MakeLight();  // 0.05 s later: dropped
    At(1.08f);
    // The dropped request at 1.05 did not restart the cooldown; measured from there, this one
    // would be just 0.03 s late.
    service->MakeRemoveBall();  // 0.08 s after the last that went through
    At(1.11f);
    service->MakeDisableDraw();  // 0.03 s after a request of another kind: dropped
    // Removing a ball plays a light impact in the phone table, hence two equal presets.
    EXPECT_EQ(device.played, (std::vector<HapticPreset>{HapticPreset::LightImpact, HapticPreset::LightImpact}));
}

TEST_F(Haptics, OffAcceptsRequestsAndPlaysNothingUntilSwitchedOn) {
    service->Initialize(&settings);
    At(1.0f);
    service->MakeLight();
    service->MakeHeavy();
    // Silent because the setting is off, not because of the throttle: the light request was the
    // first to arrive.
    EXPECT_TRUE(device.played.empty());
    At(1.03f);
    EXPECT_TRUE(service->ShouldThrottleHaptic());  // the request at 1.0 went through the throttle
    settings.ToggleHaptic();
    At(1.2f);
    service->MakeHeavy();
    EXPECT_EQ(device.played, std::vector<HapticPreset>{HapticPreset::HeavyImpact});
    settings.ToggleHaptic();
    At(1.4f);
    service->MakeHeavy();
    EXPECT_EQ(device.played.size(), 1u);
}

TEST_F(Haptics, BallsInTheCupEveryTenthOfASecondVibrateForEverySecondBall) {
    HapticsOn();
    service->Initialize(&settings);
    // Steps of 0.1 s clear the service's throttle, but the variant's own cup throttle lets through
    // just the balls at 1.0, 1.2, 1.4, 1.6 and 1.8.
    for (int ball = 0; ball < 10; ++ball) {
        At(1.0f + 0.1f * static_cast<float>(ball));
        service->MakeBallInCup();
    }
    EXPECT_EQ(device.played.size(), 5u);
    At(1.93f);
    // Had the ball at 1.8 been the last to count, 1.93 would be 0.13 s later and clear of the
    // cooldown.
    EXPECT_TRUE(service->ShouldThrottleHaptic());  // the last ball, dropped by the cup throttle, passed the service's
}

TEST_F(Haptics, TheBurstComesHalfASecondLaterWhateverCameBetween) {
    HapticsOn();
    service->Initialize(&settings);
    engine.Advance(1, 0.1f);
    service->MakeBallsBurst();
    engine.Advance(5, 0.02f);
    service->MakeLight();
    engine.Advance(1, 0.02f);
    service->MakeRemoveBall();  // dropped by the throttle; the burst is not throttled
    // The one preset so far is the light impact. The ball removal would have played the same
    // preset, so the count is what shows it was dropped.
    ASSERT_EQ(device.played.size(), 1u);
    engine.Advance(17, 0.02f);  // 0.46 s
    EXPECT_EQ(device.played.size(), 1u);
    engine.Advance(3, 0.02f);   // 0.52 s
    // The second light impact is the burst itself.
    EXPECT_EQ(device.played, (std::vector<HapticPreset>{HapticPreset::LightImpact, HapticPreset::LightImpact}));
}

// Each operation of the variants' tables, with the preset of the phone table and of the other platform.
struct TableRow {
    const char* name;
    std::function<void(IHaptic&)> request;
    // Empty means that the variant accepts the request and plays nothing.
    std::optional<HapticPreset> android, ios;
    // Kept apart from the name because the two can differ: MakeSoft logs "HAPTIC MakeLSoft".
    const char* debugLine;
};

const std::vector<TableRow>& Table() {
    using P = HapticPreset;
    // Built at the first call and kept, so the returned reference stays valid.
    static const std::vector<TableRow> rows = {
        {"MakeSoft", [](IHaptic& h) { h.MakeSoft(); }, P::SoftImpact, P::SoftImpact, "HAPTIC MakeLSoft"},
        {"SetFinishCup", [](IHaptic& h) { h.SetFinishCup(); }, {}, P::Failure, "HAPTIC SetFinishCup"},
        {"MakeBallAfterFinishCup", [](IHaptic& h) { h.MakeBallAfterFinishCup(); }, {}, P::MediumImpact,
         "HAPTIC MakeBallAfterFinishCup"},
        {"MakeShootBall", [](IHaptic& h) { h.MakeShootBall(); }, {}, P::SoftImpact, "HAPTIC MakeShootBall"},
        {"MakeLight", [](IHaptic& h) { h.MakeLight(); }, P::LightImpact, P::LightImpact, "HAPTIC MakeLight"},
        {"MakeMedium", [](IHaptic& h) { h.MakeMedium(); }, P::MediumImpact, P::MediumImpact, "HAPTIC MakeMedium"},
        {"MakeHeavy", [](IHaptic& h) { h.MakeHeavy(); }, P::HeavyImpact, P::HeavyImpact, "HAPTIC MakeHeavy"},
        {"MakeMultiplyBalls", [](IHaptic& h) { h.MakeMultiplyBalls(); }, P::LightImpact, P::SoftImpact,
         "HAPTIC MakeMultiplyBalls"},
        {"MakeRemoveBall", [](IHaptic& h) { h.MakeRemoveBall(); }, P::LightImpact, P::HeavyImpact, "HAPTIC MakeRemoveBall"},
        {"MakeSuccess", [](IHaptic& h) { h.MakeSuccess(); }, P::Success, P::Success, "HAPTIC MakeSuccess"},
        {"MakeFailScreen", [](IHaptic& h) { h.MakeFailScreen(); }, {}, P::Success, "HAPTIC MakeFailScreen"},
        {"MakeBallsInCup", [](IHaptic& h) { h.MakeBallsInCup(); }, P::LightImpact, P::MediumImpact,
         "HAPTIC MakeBallsInCup"},
        {"MakeFailure", [](IHaptic& h) { h.MakeFailure(); }, P::Failure, P::Failure, "HAPTIC MakeFailure"},
        {"MakeDisableDraw", [](IHaptic& h) { h.MakeDisableDraw(); }, P::LightImpact, P::Failure, "HAPTIC MakeDisableDraw"},
        {"MakeSelection", [](IHaptic& h) { h.MakeSelection(); }, P::Selection, P::Selection, "HAPTIC MakeSelection"},
        {"MakeTeleport", [](IHaptic& h) { h.MakeTeleport(); }, {}, P::Selection, "HAPTIC MakeTeleport"},
        {"MakeFan", [](IHaptic& h) { h.MakeFan(); }, {}, P::SoftImpact, "HAPTIC MakeFan"},
        {"PlayBallsInTube", [](IHaptic& h) { h.PlayBallsInTube(); }, {}, P::SoftImpact, "HAPTIC PlayBallsInTube"},
    };
    return rows;
}

TEST_F(Haptics, EachVariantMapsEveryRequestByItsTable) {
    eng::LogCapture log;
    for (const TableRow& row : Table()) {
        At(10.f);  // clear of the phone variant's own cup throttle
        // New devices for each row, so what they recorded belongs to this request alone.
        RecordingDevice android, ios;
        HapticServiceAndroid a(&android);
        HapticServiceIOS i(&ios);
        HapticServiceDebug d;
        row.request(a);
        row.request(i);
        // Cleared right before the debug variant runs, so the single line expected below can only
        // be its own.
        log.Clear();
        row.request(d);
        EXPECT_EQ(android.played, row.android ? std::vector<HapticPreset>{*row.android} : std::vector<HapticPreset>{})
            << row.name;
        EXPECT_EQ(ios.played, row.ios ? std::vector<HapticPreset>{*row.ios} : std::vector<HapticPreset>{}) << row.name;
        // Stops the test on a wrong count, since the next line reads the first entry.
        ASSERT_EQ(log.Lines().size(), 1u) << row.name;
        EXPECT_EQ(log.Lines()[0].text, row.debugLine);
    }
}

TEST_F(Haptics, BurstRoutinesOfTheVariants) {
    RecordingDevice ios;
    HapticServiceIOS variant(&ios);
    // The service's component only hosts the routine; the variant and its device are locals and
    // have to live until it ends.
    service->StartRoutine(variant.MakeBallsBurstWait());
    // 26 steps of 0.02 s make 0.52 s, just past the half-second wait.
    engine.Advance(26, 0.02f);
    EXPECT_EQ(ios.fallbacks, std::vector<HapticPreset>{HapticPreset::SoftImpact});
    EXPECT_EQ(ios.played, std::vector<HapticPreset>{HapticPreset::MediumImpact});

    eng::LogCapture log;
    HapticServiceDebug debug;
    service->StartRoutine(debug.MakeBallsBurstWait());
    // No frame has been advanced, so the line is logged as soon as the routine starts.
    EXPECT_TRUE(log.HasInfo("HAPTIC MakeBallsBurst"));
}

}  // namespace
}  // namespace game::test
