#include <gtest/gtest.h>

#include "app/DemoBalls.h"
#include "engine/app/ReplayLog.h"
#include "tests/engine/app/DemoRun.h"
#include "tests/engine/prefs/TempFolder.h"

using namespace eng;
using namespace eng::app;
using demo::test::RunDemo;
using Phase = input::PointerEvent::Phase;

namespace {

// On the 540 x 1170 headless screen: the middle of the field (above the lines) and the restart button.
const Vec2 InTheField{270, 300};
const Vec2 OnRestart{270, 1053};
const Vec2 BesideRestart{40, 1053};

struct Press {
    int frame;
    Phase phase;
    Vec2 at;
};

struct DemoCase {
    const char* name;
    std::vector<Press> presses;
    int expectedBalls;
};

TEST(DemoScene, TapsDropBallsAndTheRestartButtonStartsOver) {
    const int dropper = demo::DemoBalls::DropperBalls;
    const std::vector<DemoCase> cases = {
        {"nothing", {}, dropper},
        {"a tap in the field", {{2, Phase::Down, InTheField}, {4, Phase::Up, InTheField}}, dropper + 1},
        {"two fingers at once",
         {{2, Phase::Down, InTheField},
          {2, Phase::Down, InTheField + Vec2{60, 0}},
          {4, Phase::Up, InTheField}},
         dropper + 2},
        // The dropper starts again after the restart; the ball of the first tap is gone.
        {"a tap, then restart",
         {{2, Phase::Down, InTheField},
          {4, Phase::Up, InTheField},
          {80, Phase::Down, OnRestart},
          {82, Phase::Up, OnRestart}},
         dropper},
        // A press on the button drops nothing; sliding off before lifting is no click.
        {"a press on the button slid off",
         {{2, Phase::Down, OnRestart}, {4, Phase::Up, BesideRestart}},
         dropper},
    };
    TempFolder dir;
    for (const auto& c : cases) {
        ReplayLog log;
        log.screenWidth = 540;
        log.screenHeight = 1170;
        for (const Press& p : c.presses) {
            const int id = p.at == InTheField + Vec2{60, 0} ? 1 : 0;
            log.Add(p.frame, {p.phase, id, p.at});
        }
        std::string file = (dir.Path() / "presses.json").string(), error;
        ASSERT_TRUE(log.Save(file, error)) << error;
        Options o;
        o.replayFile = file;
        o.frames = 200;
        demo::test::DemoOutcome out = RunDemo(o);
        EXPECT_EQ(out.exitCode, 0) << c.name;
        EXPECT_EQ(out.BodyCount(), c.expectedBalls) << c.name;
    }
}

TEST(DemoScene, ThePictureShowsTheButtonOnTheBackground) {
    TempFolder dir;
    Options o;
    o.frames = 120;
    o.screenshotFile = (dir.Path() / "shot.png").string();
    ASSERT_EQ(RunDemo(o).exitCode, 0);
    // The lighter upper part of the button, left of its label.
    EXPECT_EQ(demo::test::PngPixel(o.screenshotFile, 160, 1035), 0xFFC446);
    // The dark blue background in a corner.
    long corner = demo::test::PngPixel(o.screenshotFile, 5, 5);
    ASSERT_GE(corner, 0);
    const long r = corner >> 16, g = (corner >> 8) & 0xFF, b = corner & 0xFF;
    EXPECT_GT(b, r + 40) << std::hex << corner;
    EXPECT_GT(b, g + 40) << std::hex << corner;
}

}  // namespace
