#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/routines/Routine.h"

namespace eng {

// The scheduler of all running routines. The engine's frame loop calls the phase functions.
class Routines {
public:
    static RoutineHandle Start(Component& owner, Routine routine);
    static void Stop(RoutineHandle handle);
    static void StopAll(const Component& owner);
    static bool IsRunning(RoutineHandle handle);
    static int Count();

    // Phases.
    static void BeginFrame(std::uint64_t frame);
    static void AfterFixedStep();
    static void AfterUpdate(float gameDt, float realDt, std::uint64_t frame);
    // Drops every routine (engine shutdown).
    static void Reset();
};

}  // namespace eng
