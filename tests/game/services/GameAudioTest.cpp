// The game's sound reaches a real audio device: level 1's reference solution, played headless through
// SDL's disk driver, leaves sound in the written stream at the lasso, the burst, the falling onto the
// lines and the win; with sound switched off in the player's settings the same run writes silence.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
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
#include "game/finish/FinishCup.h"
#include "game/finish/FinishTrigger.h"
#include "tests/engine/prefs/TempFolder.h"

namespace game::test {
namespace {

// Where in the mixed stream (sample frames) each moment of the level came.
struct Marks {
    std::optional<std::uint64_t> lasso, burst, lines, win;
};

// Notes the mixer's position on the first frame of each moment.
class MarkMoments final : public eng::EngineSystem {
public:
    explicit MarkMoments(Marks& marks) : _marks(marks) {}
    void AfterUpdate(float, float) override {
        GameManager* gm = GameManager::Instance();
        eng::audio::AudioSystem* audio = eng::audio::AudioSystem::Current();
        if (!gm || !gm->Started() || !audio) return;
        const std::uint64_t now = audio->MixedFrames();
        const SessionData& session = gm->GetSessionData();
        auto mark = [now](std::optional<std::uint64_t>& at, bool reached) {
            if (reached && !at) at = now;
        };
        mark(_marks.lasso, session.IsLassoPhaseState(LassoPhaseState::Squeeze));
        mark(_marks.burst, gm->GetBallsManager() && gm->GetBallsManager()->GetActiveBallsAmount() > 0);
        mark(_marks.lines, session.IsBorderPhaseState(BorderPhaseState::BallsFalling));
        const FinishTrigger* finish = gm->GetLevelInfo() ? gm->GetLevelInfo()->GetFinishTrigger() : nullptr;
        const FinishCup* cup = finish ? finish->GetFinishCup() : nullptr;
        mark(_marks.win, cup && cup->GetState() == FinishCup::State::Finished);
    }

private:
    Marks& _marks;
};

struct AudioRun {
    int exitCode = -1;
    Marks marks;
    int rate = 0, channels = 0;
    std::vector<std::int16_t> samples;

    // The loudest sample in the seconds after a mark.
    int PeakAfter(std::optional<std::uint64_t> mark, float fromSeconds, float toSeconds) const {
        if (!mark) return -1;
        const auto at = [&](float s) {
            const auto frame = *mark + static_cast<std::uint64_t>(s * static_cast<float>(rate));
            return std::min<std::size_t>(samples.size(), static_cast<std::size_t>(frame) * channels);
        };
        int peak = 0;
        for (std::size_t i = at(fromSeconds); i < at(toSeconds); ++i) peak = std::max(peak, std::abs(int{samples[i]}));
        return peak;
    }
};

AudioRun PlayLevelOneWithDiskAudio(bool soundOn) {
    TempFolder folder;
    const std::string output = (folder.Path() / "mix.raw").string();
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "0", 1);  // the mixer follows the frames, no need to wait for the clock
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
                EXPECT_TRUE(audio->FollowsGameTime());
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
    ASSERT_TRUE(on.marks.lasso && on.marks.burst && on.marks.lines && on.marks.win);
    // The rope's loop plays at 0.15 of full scale; everything here is far above noise.
    constexpr int Audible = 1000;
    EXPECT_GT(on.PeakAfter(on.marks.lasso, 0, 0.5f), Audible) << "lasso";
    EXPECT_GT(on.PeakAfter(on.marks.burst, 0, 0.5f), Audible) << "burst";
    EXPECT_GT(on.PeakAfter(on.marks.lines, 0, 1.f), Audible) << "lines";
    // The win sound comes 0.5 s into the cup's celebration.
    EXPECT_GT(on.PeakAfter(on.marks.win, 0.45f, 1.2f), Audible) << "win";

    const AudioRun off = PlayLevelOneWithDiskAudio(false);
    ASSERT_EQ(off.exitCode, 0);
    ASSERT_FALSE(off.samples.empty());
    EXPECT_TRUE(std::all_of(off.samples.begin(), off.samples.end(), [](std::int16_t s) { return s == 0; }));
}

}  // namespace
}  // namespace game::test
