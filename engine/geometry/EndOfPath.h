#pragma once

namespace eng {

// What a path does with distances beyond its ends.
enum class EndOfPath {
    Loop,     // wrap around to the start
    Reverse,  // travel back (ping-pong)
    Stop,     // stay at the end
};

}  // namespace eng
