/*
 * Runs one fade at a time over a shared alpha: starting a fade stops the previous one and
 * continues from the alpha it had reached. Input blocking switches at once, ahead of any delay.
 */
#include "game/flow/FadeManager.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Image.h"

namespace game {

void FadeManager::FadeOut(float duration) {
    if (_fade) StopRoutine(_fade);
    _blocksInput = false;
    Apply();
    _fade = StartRoutine(Fade(0, 0.f, duration, {}));
}

void FadeManager::FadeIn(std::function<void()> callback, float delay, float duration) {
    if (_fade) StopRoutine(_fade);
    _blocksInput = true;
    Apply();
    _fade = StartRoutine(Fade(delay, 1.f, duration, std::move(callback)));
}

void FadeManager::Apply() {
    eng::ui::Image* image = fadePanel.Get();
    if (!image) return;
    image->color.a = _alpha;
    image->raycastTarget = _blocksInput;
}

eng::Routine FadeManager::Fade(float delay, float target, float duration, std::function<void()> callback) {
    if (delay > 0) co_await eng::wait::Seconds(delay);
    const float start = _alpha;
    float elapsed = 0;
    while (elapsed < duration) {
        co_await eng::wait::NextFrame();
        elapsed += eng::Time::Delta();
        _alpha = start + (target - start) * std::min(1.f, elapsed / duration);
        Apply();
    }
    _alpha = target;
    Apply();
    // Cleared before the callback, so a fade started from there neither stops this finished
    // routine nor has its handle overwritten.
    _fade = {};
    if (callback) callback();
}

}  // namespace game
