/*
 * Counts clicks in a time window and flips the overlay's active state when the count is reached.
 */
#include "game/ui/DebugGesture.h"

#include <cstdlib>
#include <string>

#include "engine/core/Entity.h"
#include "engine/core/Time.h"

namespace game {

void DebugGesture::OnCreate() {
    const char* shown = std::getenv("LASSODROP_DEBUG_UI");
    if (auto* o = overlay.Get(); o && shown && std::string(shown) == "1") o->SetActive(true);
}

void DebugGesture::OnPointerClick(const eng::input::PointerEventData&) {
    const float now = eng::Time::RealTime();
    // The window runs from the first tap; a tap after it counts as number one again.
    if (_taps == 0 || now - _firstTap > Window) {
        _taps = 0;
        _firstTap = now;
    }
    if (++_taps < Taps) return;
    _taps = 0;
    if (auto* o = overlay.Get()) o->SetActive(!o->ActiveSelf());
}

}  // namespace game
