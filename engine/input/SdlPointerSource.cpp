/*
 * Translates SDL mouse, touch and focus events into one stream of pointer events in output pixels.
 * The held-button flag and the finger table remember what is down, so a move or up is passed on
 * only after its own down. Losing focus cancels whatever is held and clears both, which drops late
 * events from those presses. A true result means the event was recognised, even when nothing was
 * appended.
 */
#include "engine/input/SdlPointerSource.h"

#include <SDL.h>

#include <algorithm>

namespace eng::input {

void SdlPointerSource::SetSizes(Vec2 outputPixels, Vec2 windowUnits) {
    _output = outputPixels;
    // At least 1 in each direction, because Translate divides by the window size.
    _window = {std::max(windowUnits.x, 1.f), std::max(windowUnits.y, 1.f)};
}

int SdlPointerSource::FingerPointer(std::int64_t sdlId, bool create) {
    for (const auto& f : _fingers)
        if (f.sdlId == sdlId) return f.pointerId;
    if (!create) return -1;
    // Ids are reused: with fingers 1 and 2 down, lifting 1 gives the next finger id 1 again.
    int id = 1;
    while (std::any_of(_fingers.begin(), _fingers.end(), [&](const Finger& f) { return f.pointerId == id; })) ++id;
    _fingers.push_back({sdlId, id});
    return id;
}

bool SdlPointerSource::Translate(const SDL_Event& event, std::vector<PointerEvent>& out) {
    // A 540-unit-wide window on a 1080-pixel output gives scale 2, so mouse x 100 becomes 200.
    const Vec2 mouseScale{_output.x / _window.x, _output.y / _window.y};
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return true;
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            // Drops repeated downs, and an up whose press was already cancelled by focus loss.
            if (down == _mouseHeld) return true;
            _mouseHeld = down;
            out.push_back({down ? PointerEvent::Phase::Down : PointerEvent::Phase::Up, 0,
                           {event.button.x * mouseScale.x, event.button.y * mouseScale.y}});
            return true;
        }
        case SDL_MOUSEMOTION:
            // Hovering without the button held produces no events.
            if (event.motion.which == SDL_TOUCH_MOUSEID || !_mouseHeld) return true;
            out.push_back({PointerEvent::Phase::Move, 0,
                           {event.motion.x * mouseScale.x, event.motion.y * mouseScale.y}});
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return true;
            // SDL gives touch positions as fractions of the window, so they scale by the output
            // size: 0.5 of 1080 is 540.
            const Vec2 pos{event.tfinger.x * _output.x, event.tfinger.y * _output.y};
            if (event.type == SDL_FINGERDOWN) {
                if (FingerPointer(event.tfinger.fingerId, false) >= 0) return true;
                out.push_back({PointerEvent::Phase::Down, FingerPointer(event.tfinger.fingerId, true), pos});
            } else if (event.type == SDL_FINGERMOTION) {
                int id = FingerPointer(event.tfinger.fingerId, false);
                if (id >= 0) out.push_back({PointerEvent::Phase::Move, id, pos});
            } else {
                int id = FingerPointer(event.tfinger.fingerId, false);
                if (id < 0) return true;
                out.push_back({PointerEvent::Phase::Up, id, pos});
                // Frees the id for the next finger; the up event above already carries its own
                // copy.
                _fingers.erase(std::remove_if(_fingers.begin(), _fingers.end(),
                                              [&](const Finger& f) { return f.pointerId == id; }),
                               _fingers.end());
            }
            return true;
        }
        case SDL_WINDOWEVENT:
            if (event.window.event != SDL_WINDOWEVENT_FOCUS_LOST) return false;
            // The empty position is a placeholder; PointerInput uses the pointer's last position
            // for a cancel.
            if (_mouseHeld) out.push_back({PointerEvent::Phase::Cancel, 0, {}});
            _mouseHeld = false;
            for (const auto& f : _fingers) out.push_back({PointerEvent::Phase::Cancel, f.pointerId, {}});
            _fingers.clear();
            return true;
        default:
            return false;
    }
}

}  // namespace eng::input
