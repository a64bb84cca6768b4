#pragma once
#include <cstdint>

namespace eng {

// Clocks of the running engine. Game time stands still while paused.
class Time {
public:
    static constexpr float FixedDelta = 0.02f;

    static float Delta();          // this frame's game time step (the fixed step inside physics hooks)
    static float UnscaledDelta();  // real seconds of this frame
    static float GameTime();       // game seconds since start
    static float RealTime();       // real seconds since start
    static float FixedTime();      // game time at the current/last fixed tick
    static std::uint64_t FrameCount();
    static bool InFixedStep();
    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);

    // Engine side.
    struct State {
        float delta = 0, unscaledDelta = 0, gameTime = 0, realTime = 0, fixedTime = 0;
        std::uint64_t frame = 0;
        bool inFixedStep = false;
        int targetFrameRate = 60;
    };
    static State& Mutable();
};

}  // namespace eng
