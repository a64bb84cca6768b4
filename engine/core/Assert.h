#pragma once

// Broken invariants: the code's own mistakes, never bad content or outside input (those are reported at
// load, or logged with the default kept). A failed check logs the condition, the message, the file and
// the line; debug and sanitizer builds then stop, release builds go on.
//     LASSODROP_ASSERT(index < Count(), "a live component keeps its place in the list");
#define LASSODROP_ASSERT(condition, message) \
    ((condition) ? static_cast<void>(0) : ::eng::AssertFailed(#condition, message, __FILE__, __LINE__))

namespace eng {

// True when a failed check stops the process (debug and sanitizer builds).
constexpr bool AssertionsStop() {
#ifdef LASSODROP_ASSERTS_STOP
    return true;
#else
    return false;
#endif
}

void AssertFailed(const char* condition, const char* message, const char* file, int line);

}  // namespace eng
