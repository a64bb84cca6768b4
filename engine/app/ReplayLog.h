#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/input/PointerEvent.h"

namespace eng::app {

// Pointer input by frame, with the seed, the level and the screen size it was recorded at:
//   {"seed": N, "level": N, "screen": [w, h],
//    "frames": [{"frame": F, "events": [{"phase": "down"|"move"|"up"|"cancel", "id": 0, "x": px, "y": py}]}]}
struct ReplayLog {
    struct Frame {
        int frame = 0;
        std::vector<input::PointerEvent> events;
    };
    // Bounds on what a replay file may ask for.
    static constexpr std::size_t MaxFileBytes = 4u << 20;
    static constexpr int MaxScreenSide = 4096;
    static constexpr int MaxFrame = 60 * 60 * 60 * 4;  // four hours at 60 frames a second
    static constexpr int MaxEvents = 100000;

    std::uint64_t seed = 0;
    int level = 1;
    int screenWidth = 0, screenHeight = 0;
    std::vector<Frame> frames;  // by ascending frame number, each at most once

    // Appends an event of frame f (f never below the last one added).
    void Add(int frame, const input::PointerEvent& event);
    const Frame* Find(int frame) const;
    int LastFrame() const { return frames.empty() ? -1 : frames.back().frame; }
    int EventCount() const;

    std::string ToJson() const;
    // False with the reason when the text is not a valid replay or is out of the bounds above.
    // Pointer positions are clamped to the recorded screen.
    static bool FromJson(const std::string& text, ReplayLog& out, std::string& error);
    bool Save(const std::string& path, std::string& error) const;
    static bool Load(const std::string& path, ReplayLog& out, std::string& error);
};

}  // namespace eng::app
