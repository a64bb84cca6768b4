#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenOptions.h"

namespace eng::tw::detail {

class TweenCore;

// One move along a tween tree: the root that started it (and its stamp at that moment) and which
// callbacks fire. A callback that kills or moves the root again aborts the rest of the move.
struct GotoContext {
    TweenCore* root;
    std::uint32_t stamp;
    bool rootCallbacks;
    bool innerCallbacks;  // nested tweens and sequence callbacks
    bool Aborted() const;
};

// The timeline and callbacks every tween shares: delay, loops, ease, link, state.
// Leaf tweens implement CaptureStart and Evaluate; sequences override ApplyAt and RewindState.
//
// Positions are "full" positions: the start delay included, every loop after it.
class TweenCore {
public:
    TweenCore() = default;
    virtual ~TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    // Settings.
    void SetEase(Ease ease, float overshootOrAmplitude = 0.f, float period = 0.f);
    void SetEase(EaseFunction ease) { _customEase = std::move(ease); }
    void SetDelay(double seconds) { _delay = seconds > 0 ? seconds : 0; }
    void SetLoops(int loops, LoopType type);
    void SetUnscaled(bool unscaled) { _unscaled = unscaled; }
    void SetLink(const Object& object) { _link = object.Life(); }
    void SetRelative(bool relative) { _relative = relative; }
    void SetFrom();
    void SetOnStart(Callback cb) { _onStart = std::move(cb); }
    void SetOnUpdate(Callback cb) { _onUpdate = std::move(cb); }
    void SetOnStepComplete(Callback cb) { _onStepComplete = std::move(cb); }
    void SetOnComplete(Callback cb) { _onComplete = std::move(cb); }
    void SetOnKill(Callback cb) { _onKill = std::move(cb); }

    // State.
    double Duration() const { return _duration; }  // one loop
    double Delay() const { return _delay; }
    int Loops() const { return _loops; }
    bool Infinite() const { return _loops < 0 && _duration > 0; }
    // Delay plus every loop; infinite for endless loops.
    double FullDuration() const;
    double Elapsed() const { return _elapsed; }
    int LoopIndex() const { return _loopIndex; }
    bool Started() const { return _started; }
    bool IsComplete() const { return _complete; }
    bool Playing() const { return _playing; }
    bool Unscaled() const { return _unscaled; }
    bool Nested() const { return _parent != nullptr; }
    TweenCore* Parent() const { return _parent; }
    const ObjectLife* Link() const { return _link.get(); }
    // Killed itself, inside a killed sequence, or inert after its linked object went away.
    bool Dead() const;
    bool LinkGone() const { return _link && (_link->pendingDestroy || _link->freed); }
    TweenCore& Root();

    // Control, for root tweens (nested ones follow their sequence and ignore these).
    void Advance(double dt);
    void Kill(bool complete);
    void Complete(bool withCallbacks);
    void KillSilently();
    void Pause() { _playing = false; }
    void Play();
    void Restart(bool includeDelay);
    // Moves to a position (delay excluded) as an update would, callbacks included.
    void GotoPosition(double position, bool andPlay);

    // Nesting (sequences).
    void AttachTo(TweenCore& parent) { _parent = &parent; }
    // Moves to a full position; false when a callback aborted the move.
    bool Goto(double full, const GotoContext& ctx);
    // Back to the start values, no callbacks.
    void Rewind();
    // Drops every closure (the tween is gone; breaks cycles through captured handles).
    virtual void Release();

protected:
    // Reads the target's start values (called once, when the tween first starts, or at From()).
    virtual void CaptureStart() {}
    // Sets the target for eased progress e of the current loop; increments = finished loops to add
    // (incremental loops).
    virtual void Evaluate(float /*eased*/, int /*increments*/) {}
    // Applies loop `loop` at `local` in [0, duration]. Sequences run their children here.
    virtual bool ApplyAt(int loop, double local, const GotoContext& ctx);
    virtual void RewindState();
    // Eased progress of t in [0, 1] with this tween's ease.
    float Eased(float t) const;
    bool IsLinear() const { return !_customEase && _ease == Ease::Linear; }
    void EnsureCaptured();
    // The root loses its tween when the target object went away; a nested one goes inert.
    bool CheckLink();
    void SetDuration(double d) { _duration = d > 0 ? d : 0; }
    bool IsFrom() const { return _from; }
    bool IsRelative() const { return _relative; }
    LoopType GetLoopType() const { return _loopType; }

private:
    bool GotoRoot(double full, bool rootCallbacks, bool innerCallbacks);
    void FinishIfComplete();
    void Fire(const Callback& cb) const;

    // Settings
    double _duration = 0;
    double _delay = 0;
    int _loops = 1;
    LoopType _loopType = LoopType::Restart;
    Ease _ease = Ease::Default;
    float _easeParam = 0, _easePeriod = 0;
    EaseFunction _customEase;
    bool _unscaled = false, _relative = false, _from = false;
    std::shared_ptr<ObjectLife> _link;
    Callback _onStart, _onUpdate, _onStepComplete, _onComplete, _onKill;

protected:
    // Sequences default to linear.
    void SetDefaultEase(Ease ease) { _ease = ease; }

private:
    // State
    double _elapsed = 0;
    int _loopIndex = 0;
    bool _captured = false, _started = false, _playing = true, _complete = false, _killed = false, _linkDead = false;
    TweenCore* _parent = nullptr;
    std::uint32_t _stamp = 0;
    friend struct GotoContext;
};

}  // namespace eng::tw::detail
