/*
 * Runs the demo headless and compares what it leaves behind: body coordinates, recorded logs, PNG
 * files and exit codes. A made-up log of taps is saved to a temporary folder, replayed, recorded
 * and replayed again, so saving, loading, playing and recording are checked against each other.
 * Broken JSON goes straight to the parser. Tests that need the Application itself build one by
 * hand and read its state in the teardown hook, which captures locals by reference, so those
 * locals have to outlive Run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>

#include "app/DemoBalls.h"
#include "app/DemoScene.h"
#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/app/ReplayLog.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "tests/engine/app/DemoRun.h"
#include "tests/engine/prefs/TempFolder.h"

using namespace eng;
using namespace eng::app;

namespace {

using demo::test::DemoOutcome;
using demo::test::RunDemo;

// Compares the raw bytes, so 0.0 and -0.0 differ although == would call them equal. The size check
// comes first and keeps memcmp from reading past the shorter vector.
bool SameBits(const std::vector<float>& a, const std::vector<float>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
}

// Twelve taps of pointer 0, nine frames apart and two frames long: tap 0 is pressed at frame 5 and
// lifted at 7, tap 11 at 104 and 106. Frames therefore ascend and no two taps overlap. The points
// run from (100, 200) to about (400.3, 234.1), all inside 540 x 1170.
ReplayLog TapsLog(std::uint64_t seed) {
    ReplayLog log;
    log.seed = seed;
    log.level = 4;
    log.screenWidth = 540;
    log.screenHeight = 1170;
    for (int i = 0; i < 12; ++i) {
        input::PointerEvent down{input::PointerEvent::Phase::Down, 0, {100.f + 27.3f * static_cast<float>(i), 200.f + 3.1f * static_cast<float>(i)}};
        // The release copies the press, so both have the same pointer and position and the pair is
        // a tap without a drag.
        input::PointerEvent up = down;
        up.phase = input::PointerEvent::Phase::Up;
        log.Add(5 + 9 * i, down);
        log.Add(7 + 9 * i, up);
    }
    return log;
}

// The demo on real physics: the dropper's balls and one ball per tap fall onto the tube lines.
TEST(Replay, TheSameReplayGivesTheSameBodiesBitForBit) {
    TempFolder dir;
    std::string original = (dir.Path() / "taps.json").string();
    std::string recorded = (dir.Path() / "again.json").string();
    std::string error;
    ASSERT_TRUE(TapsLog(99).Save(original, error)) << error;

    Options first;
    first.replayFile = original;
    first.recordFile = recorded;
    // The last release is at frame 106, which leaves the last ball more than 130 frames to fall
    // and settle before the positions are checked.
    first.frames = 240;
    DemoOutcome a = RunDemo(first);
    ASSERT_EQ(a.exitCode, 0);
    ASSERT_EQ(a.BodyCount(), demo::DemoBalls::DropperBalls + 12);
    // They fell from above the lines and came to lie on them (none fell through), inside the walls.
    for (int i = 0; i < a.BodyCount(); ++i) {
        // Coordinates are stored in pairs: body i has its x at 2i and its y at 2i + 1.
        const float x = a.coordinates[2 * i], y = a.coordinates[2 * i + 1];
        EXPECT_LT(y, 8.f) << "ball " << i;
        EXPECT_GT(y, -9.f) << "ball " << i;
        EXPECT_LT(std::abs(x), 11.4f) << "ball " << i;
    }

    // The recording of a replayed run holds the same input, seed and level, plus a state hash every 60
    // frames and an empty last frame that keeps the run's length.
    ReplayLog again;
    ASSERT_TRUE(ReplayLog::Load(recorded, again, error)) << error;
    EXPECT_EQ(again.hashes.size(), 240u / ReplayLog::HashInterval);
    ASSERT_FALSE(again.frames.empty());
    // Frames count from 0, so a run of 240 ends with frame 239.
    EXPECT_EQ(again.frames.back().frame, 239);
    EXPECT_TRUE(again.frames.back().events.empty());
    // The hashes and the closing frame are what recording added. Without them the JSON has to
    // equal the source log's text, which also shows that the fractional tap points survive saving,
    // loading and recording unchanged.
    again.hashes.clear();
    again.frames.pop_back();
    EXPECT_EQ(again.ToJson(), TapsLog(99).ToJson());

    Options second;
    second.replayFile = recorded;
    second.frames = 240;
    DemoOutcome b = RunDemo(second);
    // This run still has its record option set and writes the recording again, so it comes after
    // the run that reads that file.
    DemoOutcome c = RunDemo(first);
    EXPECT_TRUE(SameBits(a.coordinates, b.coordinates));
    EXPECT_TRUE(SameBits(a.coordinates, c.coordinates));

    // The seed comes from the replay: another seed gives the balls other pushes.
    ASSERT_TRUE(TapsLog(7).Save(original, error)) << error;
    DemoOutcome d = RunDemo(first);
    // With different counts SameBits would return false on size alone, and the check below would
    // say nothing about the pushes.
    ASSERT_EQ(d.BodyCount(), a.BodyCount());
    EXPECT_FALSE(SameBits(a.coordinates, d.coordinates));
}

TEST(Replay, ReplaysAreScaledToTheScreenTheyPlayOn) {
    ReplayLog log = TapsLog(1);
    // Half of 540 x 1170 in both directions. Only the size changes, not the points: from tap 7 on,
    // x is beyond 270 (100 + 7 * 27.3 = 291.1), and those events still count among the 24, twelve
    // presses and twelve releases.
    log.screenWidth = 270;
    log.screenHeight = 585;
    std::string error;
    ReplayLog parsed;
    ASSERT_TRUE(ReplayLog::FromJson(log.ToJson(), parsed, error)) << error;
    EXPECT_EQ(parsed.EventCount(), 24);
    EXPECT_EQ(parsed.Find(5)->events[0].screenPosition, (Vec2{100, 200}));
    // Frame 6 lies between the press at 5 and the release at 7, and a frame without an entry gives
    // null.
    EXPECT_EQ(parsed.Find(6), nullptr);
    // Headless, the screen is the recorded size.
    TempFolder dir;
    std::string file = (dir.Path() / "small.json").string();
    ASSERT_TRUE(log.Save(file, error));
    Options o;
    o.replayFile = file;
    o.frames = 2;
    int width = 0;
    // RunDemo keeps its Application to itself, and this test needs Replay() after the run, so it
    // repeats RunDemo's setup, including the headless flag.
    Application app([&] {
        Options h = o;
        h.headless = true;
        return h;
    }());
    app.SetSetup([&width](Engine& engine, Application& a) {
        std::string scene = demo::SetupDemo(engine, a);
        a.SetTeardown([&width](Engine& e) {
            // Read at teardown, after the run has set the screen up and before the demo is taken
            // down.
            width = gfx::Screen::Width();
            demo::TeardownDemo(e);
        });
        return scene;
    });
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(width, 270);
    ASSERT_NE(app.Replay(), nullptr);
    EXPECT_EQ(app.Replay()->level, 4);
}

TEST(Replay, BrokenReplayFilesAreRefusedWithTheReason) {
    // Each text breaks one rule and is paired with a fragment of the expected error. The numbers
    // sit at or past a limit: 2147483647 is the largest 32-bit int, and 99999999999 does not fit
    // in one.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"[1, 2]", "not a JSON object"},
        {R"({"frames": []})", "\"screen\""},
        {R"({"screen": [10, 10], "frames": [{"frame": 3, "events": []}, {"frame": 2, "events": []}]})", "ascending"},
        {R"({"screen": [10, 10], "frames": [{"frame": 1, "events": [{"phase": "tap", "id": 0, "x": 1, "y": 1}]}]})", "\"phase\""},
        {R"({"screen": [10, 10], "frames": [{"frame": 1, "events": [{"phase": "up", "id": 0, "x": "1", "y": 1}]}]})", "\"x\""},
        {R"({"screen": [10, 10], "level": 0, "frames": []})", "\"level\""},
        {R"({"screen": [4097, 10], "frames": []})", "\"screen\""},
        {R"({"screen": [10, 10], "frames": [{"frame": 2147483647, "events": []}]})", "frame numbers"},
        {R"({"screen": [10, 10], "frames": [{"frame": 1, "events": [{"phase": "up", "id": 99999999999, "x": 1, "y": 1}]}]})", "\"id\""},
        {R"({"screen": [10, 10], "frames": )" + std::string(200, '[') + std::string(200, ']') + "}", "nested deeper"},
    };
    for (const auto& [text, reason] : cases) {
        ReplayLog log;
        std::string error;
        EXPECT_FALSE(ReplayLog::FromJson(text, log, error)) << text;
        // Only the fragment is searched for, so the wording around it may change.
        EXPECT_NE(error.find(reason), std::string::npos) << error;
    }
    // A point off the recorded screen is pulled back to its edge.
    ReplayLog clamped;
    std::string error;
    // 4294967296 is 2^32, too big for a 32-bit int, and -1e300 is outside a float's range. They
    // come back as the width, 10, and as 0.
    ASSERT_TRUE(ReplayLog::FromJson(
        R"({"screen": [10, 20], "frames": [{"frame": 1, "events": [{"phase": "move", "id": 0, "x": 4294967296, "y": -1e300}]}]})",
        clamped, error)) << error;
    EXPECT_EQ(clamped.frames[0].events[0].screenPosition.x, 10.f);
    EXPECT_EQ(clamped.frames[0].events[0].screenPosition.y, 0.f);

    // The capture has to exist before the run starts. The count of exactly 1 means the file is
    // reported, and not twice.
    LogCapture capture;
    Options o;
    o.replayFile = "no-such-replay.json";
    EXPECT_EQ(RunDemo(o).exitCode, Application::ExitError);
    EXPECT_EQ(capture.CountContaining("no-such-replay.json"), 1);
}

// Width and height from a PNG's header.
bool PngSize(const std::string& file, int& width, int& height) {
    std::ifstream in(file, std::ios::binary);
    // The first 24 bytes of a PNG are the 8-byte signature, a 4-byte chunk length, the name IHDR,
    // then width and height with 4 bytes each.
    unsigned char h[24] = {};
    // A file shorter than 24 bytes fails here and leaves width and height untouched.
    if (!in.read(reinterpret_cast<char*>(h), sizeof h)) return false;
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (std::memcmp(h, signature, 8) != 0 || std::memcmp(h + 12, "IHDR", 4) != 0) return false;
    // PNG stores integers with the highest byte first: 00 00 02 1C is 2 * 256 + 28 = 540.
    width = (h[16] << 24) | (h[17] << 16) | (h[18] << 8) | h[19];
    height = (h[20] << 24) | (h[21] << 16) | (h[22] << 8) | h[23];
    return true;
}

TEST(Application, HeadlessScreenshotIsAPngOfTheScreen) {
    TempFolder dir;
    Options o;
    o.frames = 3;
    o.screenshotFile = (dir.Path() / "shot.png").string();
    ASSERT_EQ(RunDemo(o).exitCode, 0);
    int w = 0, h = 0;
    ASSERT_TRUE(PngSize(o.screenshotFile, w, h));
    EXPECT_EQ(w, Application::HeadlessWidth);
    EXPECT_EQ(h, Application::HeadlessHeight);
    // An unwritable target is an error, not a crash.
    LogCapture capture;
    // The folder "missing" is never created. Nothing else in the options changes, so the error
    // code comes from writing the picture.
    o.screenshotFile = (dir.Path() / "missing" / "shot.png").string();
    EXPECT_EQ(RunDemo(o).exitCode, Application::ExitError);
}

TEST(Application, ExitOnResultEndsTheRunWithTheVerdict) {
    for (bool won : {true, false}) {
        Options o;
        o.headless = true;
        o.exitOnResult = true;
        Application app(o);
        int frames = 0;
        app.SetSetup([won](Engine& engine, Application& a) {
            engine.RegisterScene("Verdict", [&a, won](Scene& s) {
                // A component that counts its updates and reports the verdict on the tenth.
                // Comparing with == makes it report once even if more updates follow.
                struct Judge : Component {
                    Application* app;
                    bool won;
                    int frames = 0;
                    void Update(float) override {
                        if (++frames == 10)
                            app->ReportResult(won ? Application::ExitWon : Application::ExitFailed,
                                              won ? "level 3 won, stars 2" : "level 3 failed at stage 1");
                    }
                };
                auto& j = s.CreateEntity("judge").AddComponent<Judge>();
                // The app pointer has no initial value, so it has to be set before the first
                // Update.
                j.app = &a;
                j.won = won;
            });
            return std::string("Verdict");
        });
        app.SetTeardown([&frames, &app](Engine&) { frames = app.FrameIndex(); });
        // Capturing starts right before Run, so the exact comparison below also shows that the run
        // prints nothing else to stdout. The newline is added by the application, as the reported
        // texts have none.
        testing::internal::CaptureStdout();
        int code = app.Run();
        std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(code, won ? Application::ExitWon : Application::ExitFailed);
        EXPECT_EQ(out, won ? "level 3 won, stars 2\n" : "level 3 failed at stage 1\n");
        EXPECT_EQ(frames, 10);
    }
}

}  // namespace
