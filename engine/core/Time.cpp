/*
 * One process-wide set of clocks sits behind static getters, and the engine writes it through
 * Mutable().
 */
#include "engine/core/Time.h"

namespace eng {

// Built on the first call, so static initializers elsewhere can already read the clocks.
Time::State& Time::Mutable() {
    static State s;
    return s;
}

float Time::Delta() { return Mutable().inFixedStep ? FixedDelta : Mutable().delta; }
float Time::UnscaledDelta() { return Mutable().unscaledDelta; }
float Time::GameTime() { return Mutable().gameTime; }
float Time::RealTime() { return Mutable().realTime; }
float Time::FixedTime() { return Mutable().fixedTime; }
std::uint64_t Time::FrameCount() { return Mutable().frame; }
bool Time::InFixedStep() { return Mutable().inFixedStep; }
int Time::TargetFrameRate() { return Mutable().targetFrameRate; }
// Zero or a negative rate falls back to 60.
void Time::SetTargetFrameRate(int fps) { Mutable().targetFrameRate = fps > 0 ? fps : 60; }

}  // namespace eng
