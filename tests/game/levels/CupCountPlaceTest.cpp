// The cup's count stays readable while the balls pile up: no ball covers it from the first ball in the cup
// to the win, played from the reference solution through the real pointer input.
#include <cmath>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/app/ReplayLog.h"
#include "engine/geometry/Rng.h"
#include "engine/physics/Body.h"
#include "engine/render/Screen.h"
#include "game/balls/BallsManager.h"
#include "game/balls/SmallBall.h"
#include "game/finish/FinishCup.h"
#include "game/finish/FinishTrigger.h"
#include "game/session/LevelOutcome.h"
#include "tests/game/levels/LevelPlayScene.h"
#include "tests/game/levels/Solutions.h"

namespace game::test {
namespace {

// Replays a recorded solution frame by frame and, once the cup holds a ball, compares the active
// balls with the position of the cup's counter after each step. The loop ends at the first ball
// over the count, at the win or after 3600 frames. Seed, screen size and level are taken over from
// the recording before play, because the recorded pointer events fit only that setup.
class CupCountPlace : public LevelPlayScene, public ::testing::WithParamInterface<int> {};

TEST_P(CupCountPlace, NoBallCoversTheCountWhileTheCupFills) {
    const int level = GetParam();
    eng::app::ReplayLog replay;
    std::string error;
    ASSERT_TRUE(eng::app::ReplayLog::Load(SolutionFile(level).string(), replay, error)) << error;
    // The screen size is shared by the whole process, so it is put back after the loop, before the
    // results are checked.
    const eng::Vec2 screenBefore = eng::gfx::Screen::Size();
    eng::gfx::Screen::SetSize(replay.screenWidth, replay.screenHeight);
    std::ifstream config(std::filesystem::path(LASSODROP_CONTENT_DIR) / "remote-config.json");
    bool won = false;
    auto subscription = LevelOutcome::OnWon().Subscribe([&](int, int) { won = true; });
    eng::Rng::SetGlobalSeed(replay.seed);
    // levelsConfig is itself JSON text stored as a string, so it is passed on as text. Level
    // numbers count from 1 and indices from 0: level 4 starts index 3.
    StartLevel(nlohmann::json::parse(config).at("levelsConfig").get<std::string>(), level - 1);

    int framesShown = 0;
    std::string covered;
    for (int frame = 1; frame <= 3600 && !won && covered.empty(); ++frame) {
        // Events go in before the step so that they act in their recorded frame; frames without an
        // entry feed nothing.
        if (const auto* f = replay.Find(frame))
            for (const auto& event : f->events) systems.Input().Feed(event);
        engine.Advance(1);
        const FinishTrigger* finish = Level().GetFinishTrigger();
        const FinishCup* cup = finish ? finish->GetFinishCup() : nullptr;
        const eng::Entity* count = cup ? cup->GetCounter() : nullptr;
        if (!count || finish->GetCollectedBallsAmount() == 0) continue;
        ++framesShown;
        const eng::Vec2 at = count->GetTransform().Position().XY();
        for (const auto& ref : Manager().GetBallsManager()->GetActiveBalls()) {
            const SmallBall* ball = ref.Get();
            const eng::phys::Body* body = ball ? ball->GetBody() : nullptr;
            // The test uses ball centres in a box around the count: an offset of (1.5, 1.0) covers
            // it, (1.7, 0) does not.
            if (body && std::abs(body->Position().x - at.x) < 1.6f && std::abs(body->Position().y - at.y) < 1.2f)
                covered = "frame " + std::to_string(frame) + ": a ball over the count";
        }
    }
    eng::gfx::Screen::SetSize(static_cast<int>(screenBefore.x), static_cast<int>(screenBefore.y));
    EXPECT_EQ(covered, "");
    // Without this, a run in which the counter never appeared would pass with nothing compared.
    EXPECT_GT(framesShown, 0);
    EXPECT_TRUE(won);
}

// Level 4: the balls pile in the funnel over the cup's rim.
INSTANTIATE_TEST_SUITE_P(BundledLevels, CupCountPlace, ::testing::Values(4));

}  // namespace
}  // namespace game::test
