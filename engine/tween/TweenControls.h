#pragma once
#include <memory>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenOptions.h"

namespace eng {
class Object;
}

namespace eng::tw {
namespace detail {
class TweenCore;
}

// What every tween handle offers: settings that chain, control and queries.
// A handle is harmless once its tween ended or was killed: settings and controls do nothing, queries
// answer "not active". Controls on a tween nested in a sequence do nothing (control the sequence).
// Settings take effect when made before the tween starts (the frame it was created in).
template <class Self>
class TweenControls {
public:
    Self& SetEase(Ease ease);
    // Back: overshoot; Elastic: amplitude and period (0 keeps the default).
    Self& SetEase(Ease ease, float overshootOrAmplitude, float period = 0.f);
    Self& SetEase(EaseFunction ease);
    // Seconds before the first loop (once, not per loop).
    Self& SetDelay(float seconds);
    // n loops (-1 forever).
    Self& SetLoops(int loops, LoopType type = LoopType::Restart);
    Self& OnStart(Callback cb);         // when it first starts, after its delay
    Self& OnUpdate(Callback cb);        // after every update that moved it
    Self& OnStepComplete(Callback cb);  // at the end of each loop
    Self& OnComplete(Callback cb);      // when the last loop ends (never for endless loops)
    Self& OnKill(Callback cb);          // when it is killed or completes; not when its linked object went away
    // Real time instead of game time (runs while the engine is paused).
    Self& SetUpdate(bool unscaled);
    // Dies with the object (an entity or a component): it stops silently once Destroy was called.
    Self& SetLink(const Object& object);
    // The end value is an offset from the start value.
    Self& SetRelative(bool relative = true);
    // Plays from the given value to the current one (value tweens); the target jumps there at once.
    // Call after SetRelative.
    Self& From();

    // Kill with complete = true first jumps to the end and fires OnComplete (not for endless loops).
    void Kill(bool complete = false);
    // Jumps to the end and fires OnComplete, then the tween is gone. withCallbacks also fires the
    // callbacks of a sequence's content on the way.
    void Complete(bool withCallbacks = false);
    void Pause();
    void Play();
    void Restart(bool includeDelay = true);
    // Moves to a time after the delay (callbacks fire as in an update).
    void Goto(float seconds, bool andPlay = false);

    bool IsActive() const;   // exists and neither killed nor finished
    bool IsPlaying() const;  // active and not paused
    bool IsComplete() const;  // reached its end
    // One loop, or all loops (infinite for endless loops); delay excluded.
    float Duration(bool includeLoops = true) const;
    // Time played after the delay, in all loops or in the current one.
    float Elapsed(bool includeLoops = true) const;
    int CompletedLoops() const;

    // Engine side.
    const std::shared_ptr<detail::TweenCore>& Core() const { return _core; }
    bool IsValid() const { return _core != nullptr; }

protected:
    TweenControls() = default;
    explicit TweenControls(std::shared_ptr<detail::TweenCore> core) : _core(std::move(core)) {}
    detail::TweenCore* Live() const;
    Self& Me() { return static_cast<Self&>(*this); }

    std::shared_ptr<detail::TweenCore> _core;
};

}  // namespace eng::tw
