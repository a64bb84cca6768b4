#include "engine/core/Assert.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"

namespace eng {

void AssertFailed(const char* condition, const char* message, const char* file, int line) {
    const std::string text = std::string("broken invariant at ") + file + ":" + std::to_string(line) + ": " +
                             message + " (" + condition + ")";
    if (!AssertionsStop()) {
        Log::Error(text);
        return;
    }
    // Straight to stderr: the log's sink may be a capture that dies with the process.
    std::fprintf(stderr, "%s\n", text.c_str());
    std::abort();
}

}  // namespace eng
