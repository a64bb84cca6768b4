#pragma once
#include <functional>
#include <vector>

#include "engine/core/Math.h"

namespace eng::tw {

using Callback = std::function<void()>;

// How a tween repeats: from the start again, back and forth, or continuing from where the last loop ended.
enum class LoopType { Restart, Yoyo, Incremental };

// How a rotation tween reaches its target.
enum class RotateMode {
    Shortest,        // the shortest turn to the target orientation (never more than 180 degrees)
    BeyondFullTurn,  // euler angles interpolated as given: (0, 540, 0) from (0, 180, 0) turns one full circle
    AddLocal,        // the given euler angles are added about the object's own axes
    AddWorld,        // the given euler angles are added about the world axes
};

enum class PathType { CatmullRom, Linear };

struct PathOptions {
    PathType type = PathType::CatmullRom;
    int resolution = 10;       // samples per segment of a curved path
    bool orientToPath = false; // turn the object to look along the path
    float lookAhead = 0.01f;   // how far ahead it looks, as a fraction of the path
    Vec3 up{0, 1, 0};
};

}  // namespace eng::tw
