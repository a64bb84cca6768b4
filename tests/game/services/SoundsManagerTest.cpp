// The sounds manager over the real sound content: channels, gates, throttles and the knock brackets.
// Headless, the sources keep their busy state on game time exactly as with a device.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Resources.h"
#include "engine/core/Entity.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "game/data/GameData.h"
#include "game/services/BallsSoundManager.h"
#include "game/services/SoundsManager.h"
#include "sdk/RecordingSdk.h"

namespace game::test {
namespace {

using eng::audio::AudioSource;

// Loads the real SoundsManager template into the active scene and keeps raw pointers to it and to
// its knock manager. Both pointers belong to the scene, so they are valid only until the
// destructor clears it.
class Sounds : public ::testing::Test {
protected:
    Sounds() {
        // Order matters: GameData takes the store and the SDK before its instance is created, and
        // the instance exists before the template is instantiated, as the sounds depend on its
        // sound setting.
        GameData::Configure(store, sdk, {});
        GameData::ForceCreateInstance();
        sounds = engine.ActiveScene().Instantiate(*eng::Resources::LoadTemplate("Audio/SoundsManager")).GetComponent<SoundsManager>();
        knocks = sounds->ballsSoundManager.Get();
    }
    ~Sounds() override {
        // The scene goes first, so that no sound component outlives the GameData instance it may
        // still ask for.
        engine.ActiveScene().Clear();
        GameData::DestroyInstance();
    }
    // Adding 0.5 rounds to the nearest whole step instead of cutting off. Seconds(0.03f) gives 3
    // steps of 0.01 s even if the float division lands just under 3.
    void Seconds(float s) { engine.Advance(static_cast<int>(s / 0.01f + 0.5f), 0.01f); }

    AudioSource& GameState() { return *sounds->gameStateAudioSource; }
    AudioSource& Default() { return *sounds->defaultAudioSource; }
    AudioSource& Ui() { return *sounds->uiAudioSource; }
    // The order here must match the Channel enum, since the tests use its values as indices into
    // what Plays() returns.
    std::vector<AudioSource*> AllSources() {
        return {&GameState(), &Default(), &Ui(), knocks->firstAudioSource.Get(), knocks->secondAudioSource.Get(),
                knocks->thirdAudioSource.Get()};
    }
    // A snapshot of the play counters of all six sources. Comparing whole snapshots also catches a
    // sound that started on a wrong channel, not just one that failed to start.
    std::vector<int> Plays() {
        std::vector<int> out;
        for (AudioSource* s : AllSources()) out.push_back(s->GetPlaysStarted());
        return out;
    }

    eng::Engine engine;
    eng::MemoryPrefsStore store;
    sdk::RecordingSdk sdk;
    SoundsManager* sounds = nullptr;
    BallsSoundManager* knocks = nullptr;
};

// Channel indices of AllSources().
enum Channel { GameStateChannel, DefaultChannel, UiChannel, SoftKnocks, MediumKnocks, LoudKnocks };

// One row of the event table: how to trigger the sound and the single channel whose counter must
// go up by one.
struct Event {
    const char* name;
    std::function<void(SoundsManager&)> play;
    Channel channel;
    const char* gameStateClip;  // what the game-state channel started, if it is that channel
};

// Shared by the channel test and the sound-off test, so an event added here is covered by both.
// PlayBalls(400) lands on the loud channel because 400 is above the 225 limit of that bracket.
const std::vector<Event>& EveryEvent() {
    static const std::vector<Event> events = {
        {"StartTighten", [](SoundsManager& s) { s.StartTighten(); }, GameStateChannel, "tightenRope"},
        {"RipRope", [](SoundsManager& s) { s.RipRope(); }, GameStateChannel, "spike1PartRipRope"},
        {"FailureState", [](SoundsManager& s) { s.FailureState(); }, GameStateChannel, "spike1PartNegativeSound"},
        {"BurstBalls", [](SoundsManager& s) { s.BurstBalls(false); }, GameStateChannel, "ballsBurst"},
        {"ScaleCup", [](SoundsManager& s) { s.ScaleCup(10); }, GameStateChannel, "scaleCup"},
        {"WinState", [](SoundsManager& s) { s.WinState(); }, GameStateChannel, "win"},
        {"FailState", [](SoundsManager& s) { s.FailState(); }, GameStateChannel, "fail"},
        {"PlayBorderDestroy", [](SoundsManager& s) { s.PlayBorderDestroy(); }, GameStateChannel, "breakBorder"},
        {"PlayArcanoid", [](SoundsManager& s) { s.PlayArcanoid(); }, GameStateChannel, "arcanoidSound"},
        {"PlayBubblesPop", [](SoundsManager& s) { s.PlayBubblesPop(); }, GameStateChannel, "bubblesPopSound"},
        {"PopBalls", [](SoundsManager& s) { s.PopBalls(); }, DefaultChannel, ""},
        {"PlayChestKeyCollect", [](SoundsManager& s) { s.PlayChestKeyCollect(); }, UiChannel, ""},
        {"PlayChestRoomShow", [](SoundsManager& s) { s.PlayChestRoomShow(); }, UiChannel, ""},
        {"PlayChestRoomAddKeys", [](SoundsManager& s) { s.PlayChestRoomAddKeys(); }, UiChannel, ""},
        {"PlayOpenChest", [](SoundsManager& s) { s.PlayOpenChest(); }, UiChannel, ""},
        {"PlayBalls", [](SoundsManager& s) { s.PlayBalls(400); }, LoudKnocks, ""},
    };
    return events;
}

// Takes a snapshot before each event, raises one counter in the copy and expects the new snapshot
// to equal it. For WinState that means index 0 goes up by one and the other five stay put.
TEST_F(Sounds, EveryEventPlaysOnceOnItsOwnChannel) {
    for (const Event& event : EveryEvent()) {
        const std::vector<int> before = Plays();
        event.play(*sounds);
        std::vector<int> expected = before;
        ++expected[event.channel];
        EXPECT_EQ(Plays(), expected) << event.name;
        // An empty clip name marks a row that plays elsewhere; the game-state clip is then left
        // unchecked, as it still belongs to an earlier row.
        if (*event.gameStateClip) {
            EXPECT_EQ(sounds->GetGameStateClip(), event.gameStateClip) << event.name;
        }
        if (event.channel != GameStateChannel) GameState().Stop();  // so the busy gates of the next rows pass
        Seconds(1.5f);  // every clip has ended
        // Needed after StartTighten: its rope clip loops, so waiting does not end it, and the next
        // rows would meet a busy channel.
        GameState().Stop();
    }
}

// Muting must stop the playback and not the bookkeeping. The table calls ScaleCup once and the
// extra call makes two, hence the count of 2 with all six play counters at zero.
TEST_F(Sounds, SoundOffPlaysNothingButStillCountsTheCup) {
    GameData::Inst().GetSettings().ToggleSound();
    // Guards the test itself: the toggle only flips the setting, so this makes sure it went from
    // on to off.
    ASSERT_FALSE(SoundsManager::IsSound());
    for (const Event& event : EveryEvent()) event.play(*sounds);
    sounds->ScaleCup(10);
    EXPECT_EQ(Plays(), std::vector<int>(6, 0));
    EXPECT_EQ(sounds->GetScaleCount(), 2);
}

// FailureState occupies the channel first. A burst called with false is then dropped without
// touching the counter, while true replaces the running clip.
TEST_F(Sounds, OnlyTheDormantSwellBurstsOverABusyChannel) {
    sounds->FailureState();
    const int before = GameState().GetPlaysStarted();
    sounds->BurstBalls(false);
    EXPECT_EQ(GameState().GetPlaysStarted(), before);
    sounds->BurstBalls(true);
    EXPECT_EQ(GameState().GetPlaysStarted(), before + 1);
    EXPECT_EQ(sounds->GetGameStateClip(), "ballsBurst");
}

// Unlike the failure sound in the test above, the rope loop does give way to BurstBalls(false).
// StopTighten comes after the burst has taken over the source, so it must not silence a clip that
// is no longer the rope.
TEST_F(Sounds, ABurstEndsTheRopeLoopAndTheRopeStoppingLetsItSound) {
    sounds->StartTighten();
    sounds->BurstBalls(false);  // the lasso's big ball bursts while the rope still squeezes
    EXPECT_EQ(sounds->GetGameStateClip(), "ballsBurst");
    sounds->StopTighten();  // the lasso then ends
    EXPECT_TRUE(GameState().IsPlaying());
    // Longer than the burst clip. If the source had kept the looping flag of the rope, it would
    // still be playing here.
    Seconds(0.6f);
    EXPECT_FALSE(GameState().IsPlaying());  // no loop left behind
}

// The pop is held back by time and not by its busy source: two calls in one frame give one play,
// and 0.03 s later a new pop may start over the old one.
TEST_F(Sounds, PopsInOneFrameSoundOnceAndAgainAfterTheirShortDelay) {
    sounds->PopBalls();
    sounds->PopBalls();
    EXPECT_EQ(Default().GetPlaysStarted(), 1);
    Seconds(0.03f);
    // Without this check the second play could be explained by a source that had simply fallen
    // silent.
    ASSERT_TRUE(Default().IsPlaying());  // the pop is longer than its delay
    sounds->PopBalls();
    EXPECT_EQ(Default().GetPlaysStarted(), 2);
}

// The limits are squared speeds and the lower end of a bracket belongs to it: 99.9 is soft and 100
// medium, 224.9 medium and 225 loud. As plain speeds the changes lie at 10 and 15.
TEST_F(Sounds, KnocksPickTheirBracketBySquaredSpeed) {
    struct Row {
        float sqrSpeed;
        Channel channel;
    };
    for (const Row& row : {Row{26, SoftKnocks}, Row{99.9f, SoftKnocks}, Row{100, MediumKnocks}, Row{224.9f, MediumKnocks},
                           Row{225, LoudKnocks}, Row{2500, LoudKnocks}}) {
        const std::vector<int> before = Plays();
        sounds->PlayBalls(row.sqrSpeed);
        std::vector<int> expected = before;
        ++expected[row.channel];
        EXPECT_EQ(Plays(), expected) << row.sqrSpeed;
        // Lets the knock die away, so that the next row on the same channel is judged by its speed
        // alone.
        Seconds(0.2f);
    }
    // Each source keeps the volume of its last knock, here the ones at 99.9, 224.9 and 2500.
    EXPECT_FLOAT_EQ(knocks->firstAudioSource->volume, 0.4f);
    EXPECT_FLOAT_EQ(knocks->secondAudioSource->volume, 0.6f);
    EXPECT_FLOAT_EQ(knocks->thirdAudioSource->volume, 1.0f);
}

TEST_F(Sounds, WinCutsTheRopeLoop) {
    sounds->StartTighten();
    // Longer than any single clip of the channel takes to end in these tests, so a source still
    // playing must be looping.
    Seconds(2);
    ASSERT_TRUE(GameState().IsPlaying());  // the loop runs on
    sounds->WinState();
    EXPECT_EQ(sounds->GetGameStateClip(), "win");
    // This wait also shows that the loop ended with the rope: a win clip that inherited it would
    // start over and still be playing.
    Seconds(1.5f);  // the win clip is shorter
    EXPECT_FALSE(GameState().IsPlaying());
}

// With an argument of 4 each ball adds 0.125 to a pitch of 1. The first call gives 1.125; the
// second is silent but counted, so the third gives 1 + 3 * 0.125 = 1.375 and not 1.25.
TEST_F(Sounds, TheCupRisesInPitchWithEveryBallAndSkipsWhileBusy) {
    sounds->ScaleCup(4);
    EXPECT_FLOAT_EQ(GameState().pitch, 1.125f);
    sounds->ScaleCup(4);  // busy: counted, not played
    EXPECT_EQ(GameState().GetPlaysStarted(), 1);
    Seconds(0.3f);
    sounds->ScaleCup(4);
    EXPECT_FLOAT_EQ(GameState().pitch, 1.375f);
    EXPECT_EQ(GameState().GetPlaysStarted(), 2);
    EXPECT_EQ(sounds->GetScaleCount(), 3);
}

}  // namespace
}  // namespace game::test
