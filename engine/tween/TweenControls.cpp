/*
 * Forwards the settings, controls and queries of a tween handle to the shared core behind it.
 * Settings and controls go through Live(), so an empty or dead handle skips them, and settings
 * still return the handle to keep a chain going. Duration, elapsed time, completion and loop count
 * read the core directly, so they still answer after the tween has ended.
 */
#include "engine/tween/TweenControls.h"

#include <limits>

#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenCore.h"

namespace eng::tw {

template <class Self>
detail::TweenCore* TweenControls<Self>::Live() const {
    // Dead() also covers a killed parent sequence and a lost linked object. The raw pointer is
    // borrowed from _core.
    return _core && !_core->Dead() ? _core.get() : nullptr;
}

template <class Self>
Self& TweenControls<Self>::SetEase(Ease ease) {
    if (auto* c = Live()) c->SetEase(ease);
    return Me();
}
template <class Self>
Self& TweenControls<Self>::SetEase(Ease ease, float overshootOrAmplitude, float period) {
    if (auto* c = Live()) c->SetEase(ease, overshootOrAmplitude, period);
    return Me();
}
template <class Self>
Self& TweenControls<Self>::SetEase(EaseFunction ease) {
    if (auto* c = Live()) c->SetEase(std::move(ease));
    return Me();
}
template <class Self>
Self& TweenControls<Self>::SetDelay(float seconds) {
    if (auto* c = Live()) c->SetDelay(seconds);
    return Me();
}
template <class Self>
Self& TweenControls<Self>::SetLoops(int loops, LoopType type) {
    if (auto* c = Live()) c->SetLoops(loops, type);
    return Me();
}
template <class Self>
Self& TweenControls<Self>::OnStart(Callback cb) {
    if (auto* c = Live()) c->SetOnStart(std::move(cb));
    return Me();
}
template <class Self>
Self& TweenControls<Self>::OnUpdate(Callback cb) {
    if (auto* c = Live()) c->SetOnUpdate(std::move(cb));
    return Me();
}
template <class Self>
Self& TweenControls<Self>::OnStepComplete(Callback cb) {
    if (auto* c = Live()) c->SetOnStepComplete(std::move(cb));
    return Me();
}
template <class Self>
Self& TweenControls<Self>::OnComplete(Callback cb) {
    if (auto* c = Live()) c->SetOnComplete(std::move(cb));
    return Me();
}
template <class Self>
Self& TweenControls<Self>::OnKill(Callback cb) {
    if (auto* c = Live()) c->SetOnKill(std::move(cb));
    return Me();
}
template <class Self>
Self& TweenControls<Self>::SetUpdate(bool unscaled) {
    if (auto* c = Live()) c->SetUnscaled(unscaled);
    return Me();
}
template <class Self>
Self& TweenControls<Self>::SetLink(const Object& object) {
    if (auto* c = Live()) c->SetLink(object);
    return Me();
}
template <class Self>
Self& TweenControls<Self>::SetRelative(bool relative) {
    if (auto* c = Live()) c->SetRelative(relative);
    return Me();
}
template <class Self>
Self& TweenControls<Self>::From() {
    // Takes effect at once: the core captures the start values here, which is why SetRelative has
    // to come first.
    if (auto* c = Live()) c->SetFrom();
    return Me();
}

template <class Self>
void TweenControls<Self>::Kill(bool complete) {
    if (auto* c = Live()) c->Kill(complete);
}
template <class Self>
void TweenControls<Self>::Complete(bool withCallbacks) {
    if (auto* c = Live()) c->Complete(withCallbacks);
}
template <class Self>
void TweenControls<Self>::Pause() {
    // Nesting is tested here because the core's own Pause and Play don't test it, unlike its Kill,
    // Complete, Restart and GotoPosition.
    if (auto* c = Live(); c && !c->Nested()) c->Pause();
}
template <class Self>
void TweenControls<Self>::Play() {
    if (auto* c = Live(); c && !c->Nested()) c->Play();
}
template <class Self>
void TweenControls<Self>::Restart(bool includeDelay) {
    // A finished root tween counts as dead, so it can't be restarted.
    if (auto* c = Live()) c->Restart(includeDelay);
}
template <class Self>
void TweenControls<Self>::Goto(float seconds, bool andPlay) {
    if (auto* c = Live()) c->GotoPosition(seconds, andPlay);
}

template <class Self>
bool TweenControls<Self>::IsActive() const {
    auto* c = Live();
    // A nested tween can be complete while its sequence still runs, so being live is not enough.
    return c && !c->IsComplete();
}
template <class Self>
bool TweenControls<Self>::IsPlaying() const {
    auto* c = Live();
    if (!c || c->IsComplete()) return false;
    // Pausing applies to the root alone, so its flag decides for nested tweens too.
    return c->Root().Playing();
}
template <class Self>
bool TweenControls<Self>::IsComplete() const {
    // Not through Live(), which gives null for a finished root tween.
    return _core && _core->IsComplete();
}
template <class Self>
float TweenControls<Self>::Duration(bool includeLoops) const {
    if (!_core) return 0.f;
    if (!includeLoops) return static_cast<float>(_core->Duration());
    if (_core->Infinite()) return std::numeric_limits<float>::infinity();
    // A 2 second loop played 3 times gives 6. Endless loops of zero length are not Infinite() and
    // give 0.
    return static_cast<float>(_core->Duration() * std::max(_core->Loops(), 1));
}
template <class Self>
float TweenControls<Self>::Elapsed(bool includeLoops) const {
    if (!_core) return 0.f;
    double played = std::max(0.0, _core->Elapsed() - _core->Delay());
    if (includeLoops || _core->Duration() <= 0) return static_cast<float>(played);
    // With delay 1, duration 2 and elapsed 6, played is 5 and the loop index 2, leaving 1 second
    // in the current loop.
    return static_cast<float>(played - _core->Duration() * _core->LoopIndex());
}
template <class Self>
int TweenControls<Self>::CompletedLoops() const {
    if (!_core) return 0;
    // The index stays on the last loop at the end, so 3 finished loops are index 2 plus 1.
    return _core->LoopIndex() + (_core->IsComplete() ? 1 : 0);
}

// The member bodies are visible only in this source file, so another handle type needs its own
// instantiation to link.
template class TweenControls<Tween>;
template class TweenControls<Sequence>;

}  // namespace eng::tw
