// The game's sound reaches a real audio device: level 1's reference solution, played headless through
// SDL's disk driver, leaves sound in the written stream at the lasso, the burst, the balls falling onto
// the lines and the win; with sound switched off in the player's settings the same run writes silence.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "BuildPaths.h"
#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "game/balls/BallsManager.h"
#include "game/level/ChunkedLevel.h"
#include "game/flow/GameManager.h"
#include "app/GameStartup.h"
#include "game/session/SessionData.h"
#include "game/services/BallsSoundManager.h"
#include "game/services/SoundsManager.h"
#include "tests/engine/prefs/TempFolder.h"

namespace game::test {
namespace {

// Where in the mixed stream (sample frames) the sound of each moment lies: from the mixer's position when
// the frame that asked for it began to one window past its position when the frame had asked.
struct Span {
    std::uint64_t from = 0, to = 0;
};
struct Marks {
    std::optional<Span> lasso, burst, lines, win;
};

// Seconds of sound each moment is given before the game goes on.
constexpr float Window = 0.3f;

// Notes the mixer's position when the game asks for a moment's sound, then holds the frame until the
// device has mixed the window after it: the device plays on its own clock, the game runs far faster.
class MarkMoments final : public eng::EngineSystem {
public:
    explicit MarkMoments(Marks& marks) : _marks(marks) {}
    void BeginFrame(float) override {
        if (auto* audio = eng::audio::AudioSystem::Current()) _frameStart = audio->MixedFrames();
    }
    void AfterUpdate(float, float) override {
        GameManager* gm = GameManager::Instance();
        eng::audio::AudioSystem* audio = eng::audio::AudioSystem::Current();
        SoundsManager* sounds = gm ? gm->GetSoundManager() : nullptr;
        if (!gm || !gm->Started() || !audio || !audio->HasDevice() || !sounds) return;
        const std::string& clip = sounds->GetGameStateClip();
        Mark(*audio, _marks.lasso, clip == "tightenRope");
        Mark(*audio, _marks.burst, clip == "ballsBurst");
        // Balls falling onto the drawn lines knock on them.
        int knocks = 0;
        if (BallsSoundManager* k = sounds->ballsSoundManager.Get())
            for (auto* source : {k->firstAudioSource.Get(), k->secondAudioSource.Get(), k->thirdAudioSource.Get()})
                knocks += source ? source->GetPlaysStarted() : 0;
        const bool falling = gm->GetSessionData().IsBorderPhaseState(BorderPhaseState::BallsFalling);
        Mark(*audio, _marks.lines, falling && knocks > _knocksBeforeFalling);
        if (!falling) _knocksBeforeFalling = knocks;
        Mark(*audio, _marks.win, clip == "win");
    }

private:
    void Mark(eng::audio::AudioSystem& audio, std::optional<Span>& at, bool reached) {
        if (!reached || at) return;
        const auto until = audio.MixedFrames() + static_cast<std::uint64_t>(Window * static_cast<float>(audio.DeviceRate()));
        at = Span{_frameStart, until};
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (audio.MixedFrames() < until && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    Marks& _marks;
    int _knocksBeforeFalling = 0;
    std::uint64_t _frameStart = 0;
};

struct AudioRun {
    int exitCode = -1;
    Marks marks;
    int rate = 0, channels = 0;
    std::vector<std::int16_t> samples;

    // The loudest sample of a moment's span.
    int Peak(std::optional<Span> span) const {
        if (!span) return -1;
        const auto at = [&](std::uint64_t frame) {
            return std::min<std::size_t>(samples.size(), static_cast<std::size_t>(frame) * static_cast<std::size_t>(channels));
        };
        int peak = 0;
        for (std::size_t i = at(span->from); i < at(span->to); ++i) peak = std::max(peak, std::abs(int{samples[i]}));
        return peak;
    }
};

AudioRun PlayLevelOneWithDiskAudio(bool soundOn) {
    TempFolder folder;
    const std::string output = (folder.Path() / "mix.raw").string();
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "5", 1);  // a buffer every 5 ms: the device runs about four times real time
    if (!soundOn) eng::SqlitePrefsStore::Open(folder.Path() / "prefs.db")->SetInt("SettingsSoundOn", 0);

    AudioRun run;
    eng::app::Options options;
    options.headless = true;
    options.exitOnResult = true;
    options.replayFile = std::string(LASSODROP_CONTENT_DIR) + "/solutions/level-1.json";
    options.dataDir = folder.Path().string();
    MarkMoments marks(run.marks);
    {
        eng::app::Application app(options);
        app.SetSetup([&](eng::Engine& engine, eng::app::Application& a) {
            std::string first = GameStartup::Setup(engine, a);
            engine.AddSystem(marks);
            if (auto* audio = eng::audio::AudioSystem::Current()) {
                run.rate = audio->DeviceRate();
                run.channels = audio->DeviceChannels();
            }
            return first;
        });
        run.exitCode = app.Run();
    }
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
    unsetenv("SDL_DISKAUDIODELAY");

    std::ifstream in(output, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    run.samples.resize(bytes.size() / sizeof(std::int16_t));
    std::copy_n(bytes.data(), run.samples.size() * sizeof(std::int16_t), reinterpret_cast<char*>(run.samples.data()));
    return run;
}

TEST(GameAudio, ALevelPlayedThroughTheDiskDriverSoundsAtEachMomentAndIsSilentWithSoundOff) {
    const AudioRun on = PlayLevelOneWithDiskAudio(true);
    ASSERT_EQ(on.exitCode, 0);
    ASSERT_GT(on.rate, 0);
    ASSERT_EQ(on.channels, 2);
    ASSERT_TRUE(on.marks.lasso && on.marks.burst && on.marks.lines && on.marks.win)
        << bool(on.marks.lasso) << bool(on.marks.burst) << bool(on.marks.lines) << bool(on.marks.win);
    // The rope's loop plays at 0.15 of full scale; everything here is far above noise.
    constexpr int Audible = 1000;
    EXPECT_GT(on.Peak(on.marks.lasso), Audible) << "lasso";
    EXPECT_GT(on.Peak(on.marks.burst), Audible) << "burst";
    EXPECT_GT(on.Peak(on.marks.lines), Audible) << "lines";
    EXPECT_GT(on.Peak(on.marks.win), Audible) << "win";

    const AudioRun off = PlayLevelOneWithDiskAudio(false);
    ASSERT_EQ(off.exitCode, 0);
    ASSERT_FALSE(off.samples.empty());
    EXPECT_TRUE(std::all_of(off.samples.begin(), off.samples.end(), [](std::int16_t s) { return s == 0; }));
}

}  // namespace
}  // namespace game::test
