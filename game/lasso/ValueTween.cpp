/*
 * Shapes progress with easing curves and steps a value along one, frame by frame.
 */
#include "game/lasso/ValueTween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

namespace game {

float EvaluateEase(ValueEase ease, float t) {
    // The last frame can overshoot, say to 1.05, where InCirc would take the root of a negative
    // number.
    t = std::clamp(t, 0.f, 1.f);
    switch (ease) {
        case ValueEase::Linear: return t;
        case ValueEase::OutQuad: return 1 - (1 - t) * (1 - t);
        case ValueEase::InCirc: return 1 - std::sqrt(1 - t * t);
        case ValueEase::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
    }
    return t;
}

eng::Routine TweenValue(float from, float to, float duration, ValueEase ease, std::function<void(float)> set) {
    set(from);
    float elapsed = 0;
    // A zero or negative duration skips the loop, so both end values are set without waiting.
    while (elapsed < duration) {
        co_await eng::wait::NextFrame();
        elapsed += eng::Time::Delta();
        set(from + (to - from) * EvaluateEase(ease, duration > 0 ? elapsed / duration : 1.f));
    }
    set(to);
}

}  // namespace game
