/*
 * Builds the path of a numbered solution file and counts them from 1, stopping at the first
 * missing number, so later files go uncounted.
 */
#pragma once
// The shipped reference solutions: content/solutions/level-N.json for N = 1, 2, ...
#include <filesystem>
#include <string>

#include "BuildPaths.h"

inline std::filesystem::path SolutionFile(int level) {
    return std::filesystem::path(LASSODROP_CONTENT_DIR) / "solutions" / ("level-" + std::to_string(level) + ".json");
}

inline int SolutionCount() {
    int count = 0;
    while (std::filesystem::exists(SolutionFile(count + 1))) ++count;
    return count;
}
