#include "game/ui/DebugGesture.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Entity.h"
#include "engine/core/Time.h"

namespace game {

LASSODROP_REGISTER_TYPE(game::DebugGesture, "DebugGesture");

void DebugGesture::OnCreate() {
#ifndef NDEBUG
    if (auto* o = overlay.Get()) o->SetActive(true);
#endif
}

void DebugGesture::OnPointerClick(const eng::input::PointerEventData&) {
    const float now = eng::Time::RealTime();
    if (_taps == 0 || now - _firstTap > Window) {
        _taps = 0;
        _firstTap = now;
    }
    if (++_taps < Taps) return;
    _taps = 0;
    if (auto* o = overlay.Get()) o->SetActive(!o->ActiveSelf());
}

}  // namespace game
