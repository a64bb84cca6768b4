// Every bundled level played in process from its reference solution, through the real pointer input:
// while a connector's latch is closed no ball may pass below it, and the solution still wins.
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/app/ReplayLog.h"
#include "engine/geometry/Rng.h"
#include "engine/physics/Body.h"
#include "engine/render/Screen.h"
#include "game/balls/BallsManager.h"
#include "game/balls/CollisionDetectorOnlyEnter.h"
#include "game/balls/SmallBall.h"
#include "game/level/ChunkConnector.h"
#include "game/session/LevelOutcome.h"
#include "tests/game/levels/LevelPlayScene.h"

namespace game::test {
namespace {

// Checks from two sides that a closed latch holds the balls above it. LatchHolds replays a level's
// recorded solution, feeding the pointer events before each step and comparing the active balls
// with the closed latches after it. BorderStart needs no input: it starts chosen border chunks at
// a given stage, checks where the balls begin, and looks again after 120 frames. Both let a ball's
// centre sink half a unit below the latch's position before it counts as through.
const std::filesystem::path ContentDir(LASSODROP_CONTENT_DIR);

// Returns the level list still as JSON text, because the config stores it as a string and
// StartLevel takes it in that form.
std::string BundledLevels() {
    std::ifstream file(ContentDir / "remote-config.json");
    return nlohmann::json::parse(file).at("levelsConfig").get<std::string>();
}

class LatchHolds : public LevelPlayScene, public ::testing::WithParamInterface<int> {};

TEST_P(LatchHolds, NoBallPassesAClosedLatchAndTheSolutionWins) {
    const int level = GetParam();
    eng::app::ReplayLog replay;
    std::string error;
    ASSERT_TRUE(eng::app::ReplayLog::Load(
        (ContentDir / "solutions" / ("level-" + std::to_string(level) + ".json")).string(), replay, error))
        << error;
    // Pointer events were recorded for the replay's screen size, so that size is set for the run
    // and the old one restored after the loop for later tests in this process.
    const eng::Vec2 screenBefore = eng::gfx::Screen::Size();
    eng::gfx::Screen::SetSize(replay.screenWidth, replay.screenHeight);
    bool won = false;
    auto subscription = LevelOutcome::OnWon().Subscribe([&](int, int) { won = true; });
    // Seeded before the level starts, so that random draws made while it is being set up also
    // follow the recording.
    eng::Rng::SetGlobalSeed(replay.seed);
    StartLevel(BundledLevels(), level - 1);

    std::string leak;
    for (int frame = 1; frame <= 3600 && !won && leak.empty(); ++frame) {
        if (const auto* f = replay.Find(frame))
            for (const auto& event : f->events) systems.Input().Feed(event);
        engine.Advance(1);
        // Goes through the connectors of all chunks, not just the current one; those without a
        // latch are skipped before ballsLatch is read.
        for (const ChunkInfo& chunk : Level().GetChunksInfo()) {
            const ChunkConnector* connector = chunk.GetConnectorIn();
            if (!connector || !connector->HasBallLatch()) continue;
            const float latchY = connector->ballsLatch->GetTransform().Position().y;
            for (const auto& ref : Manager().GetBallsManager()->GetActiveBalls()) {
                const SmallBall* ball = ref.Get();
                const eng::phys::Body* body = ball ? ball->GetBody() : nullptr;
                // With a latch at y 10, a ball centred at 9.6 is still held and one at 9.4 is a
                // leak.
                if (body && body->Position().y < latchY - 0.5f) {
                    std::ostringstream out;
                    out << "frame " << frame << ": ball at (" << body->Position().x << ", " << body->Position().y
                        << ") below the closed latch at " << latchY << " of " << connector->GetEntity().Name();
                    leak = out.str();
                    // Leaves only the loop over the balls. The frame loop stops at its next check
                    // because leak is no longer empty.
                    break;
                }
            }
        }
    }
    eng::gfx::Screen::SetSize(static_cast<int>(screenBefore.x), static_cast<int>(screenBefore.y));
    EXPECT_EQ(leak, "");
    EXPECT_TRUE(won);
}

class BorderStart : public LevelPlayScene {
protected:
    static constexpr float MouthHalfWidth = 3.5f;  // a connector's mouth: its straight walls 7 units apart
};

TEST_F(BorderStart, EveryBallBeginsInsideThePlayWidthBelowItsFunnel) {
    struct Case {
        const char* levels;
        int stage;
    };
    // The stage counts from 0, so stage 2 of the B42, B43, B26 level begins at B26. Stage 0 is a
    // start at the top of a level, the others are middle starts.
    for (Case c : {Case{R"({"levels":[{"borders":["B5"]}]})", 0}, Case{R"({"levels":[{"borders":["B6"]}]})", 0},
                   Case{R"({"levels":[{"borders":["B3"]}]})", 0}, Case{R"({"levels":[{"borders":["B4"]}]})", 0},
                   Case{R"({"levels":[{"borders":["B5","B6"]}]})", 1},
                   Case{R"({"levels":[{"borders":["B6","B5"]}]})", 1},
                   Case{R"({"levels":[{"borders":["B3","B4"]}]})", 1},
                   Case{R"({"levels":[{"borders":["B7","B2"]}]})", 1},
                   Case{R"({"levels":[{"borders":["B10","B11"]}]})", 1},
                   Case{R"({"levels":[{"borders":["B40","B12"]}]})", 1},
                   Case{R"({"levels":[{"borders":["B42","B43","B26"]}]})", 2},
                   Case{R"({"levels":[{"borders":["B41","B20"]}]})", 1}}) {
        SCOPED_TRACE(std::string(c.levels) + " stage " + std::to_string(c.stage));
        StartLevel(c.levels, 0, c.stage);
        const auto& balls = Manager().GetBallsManager()->GetActiveBalls();
        ASSERT_FALSE(balls.empty());
        // Each limit begins at the opposite extreme, so the first ball sets both.
        float minX = 1e9f, maxX = -1e9f;
        for (const auto& ref : balls) {
            const SmallBall* ball = ref.Get();
            if (!ball) continue;
            // The collider's radius is unscaled; a radius of 0.5 at scale 0.6 reaches 0.3 to each
            // side. The width check thus covers the balls' edges, not just their centres.
            const float r = ball->Collider()->Radius() * ball->GetTransform().LocalScale().x;
            minX = std::min(minX, ball->GetTransform().Position().x - r);
            maxX = std::max(maxX, ball->GetTransform().Position().x + r);
        }
        // Checked before any frame is advanced here, so it concerns the starting places and not
        // where the balls roll later.
        EXPECT_GE(minX, -BallsManager::BorderStartHalfWidth);
        EXPECT_LE(maxX, BallsManager::BorderStartHalfWidth);
        // Held above the latch: none falls past it while it is closed.
        engine.Advance(120);
        const ChunkConnector* connector = Session().GetCurrentChunkInfo().GetConnectorIn();
        ASSERT_NE(connector, nullptr);
        // Has to hold before ballsLatch is dereferenced below, hence a fatal check.
        ASSERT_TRUE(connector->HasBallLatch());
        const float latchY = connector->ballsLatch->GetTransform().Position().y;
        // None left on the lid of the box that holds a middle start either.
        const float top = connector->GetTransform().Position().y + 25.f - 0.5f;
        // The limit lies 24.5 units above the connector: with the connector at y 0, a ball resting
        // at 24.6 fails. Balls that no longer exist are skipped in this and the following loops.
        for (const auto& ref : balls) {
            if (const SmallBall* ball = ref.Get()) {
                EXPECT_LT(ball->GetTransform().Position().y, top);
            }
        }
        for (const auto& ref : balls) {
            if (const SmallBall* ball = ref.Get()) {
                EXPECT_GT(ball->GetTransform().Position().y, latchY - 0.5f);
            }
        }
        // A middle start is kept over the mouth by the box: none spills beside the mouth's walls.
        const float mouthX = connector->entranceDetector->GetTransform().Position().x;
        const float boxBottom = connector->GetTransform().Position().y + 2.f;
        for (const auto& ref : balls) {
            // A start at stage 0 has no such box, so the whole check is left out for it.
            if (c.stage == 0) break;
            if (const SmallBall* ball = ref.Get(); ball && ball->GetTransform().Position().y > boxBottom) {
                // Compares the ball's centre with the mouth: with the mouth at x 1, centres from
                // -2.5 to 4.5 pass. Only balls higher than 2 units above the connector are held to
                // this.
                EXPECT_LE(std::abs(ball->GetTransform().Position().x - mouthX), MouthHalfWidth)
                    << "ball at " << ball->GetTransform().Position().x << ", " << ball->GetTransform().Position().y;
            }
        }
    }
}

// Range leaves out its end value, so this runs levels 1 to 18.
INSTANTIATE_TEST_SUITE_P(BundledLevels, LatchHolds, ::testing::Range(1, 19));

}  // namespace
}  // namespace game::test
