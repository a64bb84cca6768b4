/*
 * Checks how long a source counts as playing, how clips are resampled and cached, and how sound
 * files are loaded. The fixture adds no audio system and moves the engine on in 10 ms frames, so
 * its timings follow engine time and not the real clock. The mixer test adds an AudioSystem and is
 * skipped where no device opens. Sources get raw pointers to clips owned by the tests, so a clip
 * has to live as long as it plays.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Resampler.h"
#include "engine/audio/SoundsLibrary.h"
#include "engine/core/Log.h"
#include "tests/engine/prefs/TempFolder.h"

using namespace eng;
using namespace eng::audio;

namespace {

// A ramp of `frames` samples at 10 kHz: 0.1 s for 1000 frames.
std::unique_ptr<AudioClip> Ramp(std::size_t frames = 1000) {
    // Sample i has the value i / frames, rising from 0 to just under 1, so a value tells which
    // sample it came from.
    std::vector<float> s(frames);
    for (std::size_t i = 0; i < frames; ++i) s[i] = static_cast<float>(i) / static_cast<float>(frames);
    return std::make_unique<AudioClip>("ramp", std::move(s), 1, 10000);
}

class AudioSourceTest : public ::testing::Test {
protected:
    // Frames of 10 ms so clip ends fall between frames.
    void Advance(float seconds) { engine.Advance(static_cast<int>(seconds / 0.01f + 0.5f), 0.01f); }
    Engine engine;
    std::unique_ptr<AudioClip> clip = Ramp();
    // Refers to a component in the engine's scene, so engine has to be declared before it.
    AudioSource& source = engine.ActiveScene().CreateEntity("Speaker").AddComponent<AudioSource>();
};

}  // namespace

TEST_F(AudioSourceTest, OneShotIsBusyAtOnceAndFreeAfterTheClipLength) {
    engine.Frame(0.01f);
    EXPECT_FALSE(source.IsPlaying());
    source.PlayOneShot(clip.get());
    EXPECT_TRUE(source.IsPlaying()) << "busy within the same frame";
    // Nine frames make 0.09 s, just short of the clip's 0.1 s; two more pass its end.
    Advance(0.09f);
    EXPECT_TRUE(source.IsPlaying());
    Advance(0.02f);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, PitchTwoHalvesTheBusyTime) {
    // At double pitch the clip lasts 0.1 / 2 = 0.05 s, and the checks lie on either side, at 0.04
    // and 0.06 s.
    source.pitch = 2;
    source.PlayOneShot(clip.get());
    Advance(0.04f);
    EXPECT_TRUE(source.IsPlaying());
    Advance(0.02f);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, LoopStaysBusyUntilStoppedAndDisableStops) {
    source.clip = clip.get();
    source.loop = true;
    source.Play();
    // Ten times the clip's length, so only looping can keep the source busy.
    Advance(1.f);
    EXPECT_TRUE(source.IsPlaying());
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());

    source.Play();
    // The loop and a one-shot now play together, and deactivating the entity has to end both.
    source.PlayOneShot(clip.get());
    source.GetEntity().SetActive(false);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, PlayRestartsTheClipAndNeedsOne) {
    source.Play();
    EXPECT_FALSE(source.IsPlaying()) << "no clip assigned";
    source.clip = clip.get();
    source.Play();
    Advance(0.08f);
    source.Play();  // restart: a full length again from here
    // 0.16 s after the first Play the clip would be long over, but the restart at 0.08 s moves its
    // end to 0.18 s. The last check is at 0.19 s.
    Advance(0.08f);
    EXPECT_TRUE(source.IsPlaying());
    Advance(0.03f);
    EXPECT_FALSE(source.IsPlaying());
    LogCapture log;
    source.PlayOneShot(nullptr);
    EXPECT_EQ(log.CountContaining("PlayOneShot without a clip"), 1);
    EXPECT_FALSE(source.IsPlaying());
}

TEST(Resampler, PitchScalesTheLengthAndTheSamples) {
    auto clip = Ramp();
    EXPECT_FLOAT_EQ(Resampler::PlayLength(*clip, 1), 0.1f);
    EXPECT_FLOAT_EQ(Resampler::PlayLength(*clip, 2), 0.05f);
    EXPECT_FLOAT_EQ(Resampler::PlayLength(*clip, 0.5f), 0.2f);
    // Pitches are rounded to buckets, so 1.005 gives exactly the length of pitch 1 and not about
    // 0.0995 s.
    EXPECT_FLOAT_EQ(Resampler::PlayLength(*clip, 1.005f), 0.1f) << "same bucket as pitch 1";

    // Rate and channels stay as in the clip, so only the pitch matters: 1000 / 2 = 500 samples.
    // Output sample 10 is source sample 20, and 0.02 * 32767 = 655.34 rounds to 655.
    auto twice = Resampler::Resample(*clip, 10000, 1, Resampler::PitchBucket(2));
    ASSERT_EQ(twice.size(), 500u);
    EXPECT_EQ(twice[10], std::lround(20.f / 1000.f * 32767.f)) << "every other sample";
    // Device rate and channels: 0.1 s at 44.1 kHz stereo, mono copied to both sides.
    auto device = Resampler::Resample(*clip, 44100, 2, Resampler::PitchBucket(1));
    EXPECT_EQ(device.size(), 4410u * 2u);
    // Samples alternate between left and right, so 200 and 201 are the two sides of frame 100.
    EXPECT_EQ(device[200], device[201]);
    // A pitch below the minimum, even a negative one, is raised to it.
    EXPECT_EQ(Resampler::PitchBucket(-3), Resampler::PitchBucket(Resampler::MinPitch));
}

TEST(AudioSystemTest, MixerCachesOneChunkPerClipAndPitchBucket) {
    // Has to be set before the AudioSystem opens its device. The dummy driver needs no hardware,
    // and the final 0 keeps a driver already chosen in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    Engine engine;
    LogCapture log;
    AudioSystem system(true);
    engine.AddSystem(system);
    if (!system.HasDevice()) GTEST_SKIP() << "no audio driver here";
    auto clip = Ramp();
    auto& source = engine.ActiveScene().CreateEntity("Speaker").AddComponent<AudioSource>();
    source.PlayOneShot(clip.get());
    source.PlayOneShot(clip.get());
    source.pitch = 1.5f;
    source.PlayOneShot(clip.get());
    // Three shots but two chunks: the first two share clip and pitch, and 1.5 falls in another
    // bucket.
    EXPECT_EQ(system.CachedChunkCount(), 2);
    EXPECT_TRUE(source.IsPlaying());
    engine.Frame(0.01f);
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
}

TEST(SoundsLibraryTest, TheGamesClipsLoadAndStaySmall) {
    SoundsLibrary& library = SoundsLibrary::Shared();
    const char* names[] = {"tightenRope", "ballsBurst", "spike1PartNegativeSound", "spike1PartRipRope", "spike2PartPuff",
                           "win", "fail", "scaleCup", "breakBorder", "arcanoidSound", "bubblesPopSound",
                           "chestKeyCollectSound", "chestRoomShow", "chestRoomAddKeys", "chestRoomOpenChest", "knock1",
                           "knock2", "knock3", "lineDraw", "lineDone", "gate", "saw", "laser", "bomb", "coin",
                           "buttonClick"};
    for (const char* name : names) {
        AudioClip* clip = library.Load(std::string("Sounds/") + name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_GT(clip->Length(), 0.02f) << name;
        EXPECT_LT(clip->Length(), 1.5f) << name;
    }
    // Adds up every entry in the folder, not just the names above, and the limit is 1 MiB.
    std::uintmax_t total = 0;
    for (const auto& f : std::filesystem::directory_iterator(library.Folder())) total += f.file_size();
    EXPECT_LT(total, 1u << 20);
}

TEST(SoundsLibraryTest, MissingOrBrokenFilesAreReportedOnceAndGiveNothing) {
    TempFolder temp;
    const std::filesystem::path& folder = temp.Path();
    // Begins like a WAV file but has no valid content, so it can be opened and fails only when
    // decoded.
    std::ofstream(folder / "broken.wav") << "RIFF not really";
    SoundsLibrary library(folder.string());
    LogCapture log;
    EXPECT_EQ(library.Load("Sounds/missing"), nullptr);
    // With or without "Sounds/" it is the same sound, so the two calls may log just one line
    // between them.
    EXPECT_EQ(library.Load("missing"), nullptr);
    EXPECT_EQ(library.Load("broken"), nullptr);
    EXPECT_EQ(log.CountContaining("cannot load sound missing"), 1);
    EXPECT_EQ(log.CountContaining("cannot load sound broken"), 1);
}
