/*
 * Moves a tween along a timeline of one delay followed by its loops, and fires callbacks on the
 * way. Advance, Complete and GotoPosition go through GotoRoot, which raises the stamp and calls
 * Goto; Goto finds the loop and the time in it, lets ApplyAt set the target, then fires callbacks.
 * Kills and restarts raise the stamp too, so a move interrupted by its own callback can tell and
 * stop.
 */
#include "engine/tween/TweenCore.h"

#include <cmath>
#include <limits>

namespace eng::tw::detail {

// If a callback restarts the root, its stamp goes from 5 to 6 and the move holding 5 ends.
bool GotoContext::Aborted() const { return root->_killed || root->_stamp != stamp; }

void TweenCore::SetEase(Ease ease, float overshootOrAmplitude, float period) {
    _ease = ease;
    _easeParam = overshootOrAmplitude;
    _easePeriod = period;
    // Eased prefers the custom function, so a leftover one would override the new ease.
    _customEase = nullptr;
}

void TweenCore::SetLoops(int loops, LoopType type) {
    // Every negative count becomes -1 and 0 becomes 1.
    _loops = loops < 0 ? -1 : std::max(loops, 1);
    _loopType = type;
}

void TweenCore::SetFrom() {
    _from = true;
    if (_captured || !CheckLink()) return;
    // Evaluate needs the captured values; the later start then doesn't capture again.
    EnsureCaptured();
    Evaluate(Eased(0.f), 0);
}

double TweenCore::FullDuration() const {
    if (Infinite()) return std::numeric_limits<double>::infinity();
    return _delay + _duration * std::max(_loops, 1);
}

bool TweenCore::Dead() const { return _killed || _linkDead || (_parent && _parent->Dead()); }

TweenCore& TweenCore::Root() {
    TweenCore* t = this;
    while (t->_parent) t = t->_parent;
    return *t;
}

float TweenCore::Eased(float t) const {
    return _customEase ? _customEase(t) : tw::Evaluate(_ease, t, _easeParam, _easePeriod);
}

void TweenCore::EnsureCaptured() {
    if (_captured) return;
    _captured = true;
    CaptureStart();
}

bool TweenCore::CheckLink() {
    if (!LinkGone()) return true;
    // A nested tween only goes inert, and Goto reports success for it so the rest of the move
    // continues. A root is killed without OnKill.
    if (_parent)
        _linkDead = true;
    else
        KillSilently();
    return false;
}

void TweenCore::Fire(const Callback& cb) const {
    if (!cb) return;
    Callback copy = cb;  // the callback may replace itself
    copy();
}

bool TweenCore::Goto(double full, const GotoContext& ctx) {
    if (_linkDead) return true;
    if (_killed) return false;
    if (!CheckLink()) return _linkDead;
    const bool callbacks = this == ctx.root ? ctx.rootCallbacks : ctx.innerCallbacks;

    _elapsed = full;
    double p = full - _delay;
    // Before the delay has passed nothing is touched, but a started tween moved back here is put
    // at its start.
    if (p < 0) {
        if (!_started) return true;
        p = 0;
    }
    if (!_started) {
        _started = true;
        EnsureCaptured();
        if (callbacks && _onStart) {
            Fire(_onStart);
            if (ctx.Aborted()) return false;
            // The callback may have destroyed the linked object.
            if (!CheckLink()) return _linkDead;
        }
    }

    // Which loop, where in it, and whether this is the end.
    const double d = _duration;
    int loop;
    double local;
    bool end = false;
    // Zero length completes at once in the last loop, which also avoids dividing by zero below.
    if (d <= 0) {
        loop = std::max(_loops, 1) - 1;
        local = 0;
        end = true;
    } else if (_loops > 0 && p >= d * _loops) {
        loop = _loops - 1;
        local = d;
        end = true;
    } else {
        // With d = 2, p = 5 gives loop 2 and local 1. The cap keeps the cast within int.
        double whole = std::floor(p / d);
        loop = whole > 1e9 ? 1000000000 : static_cast<int>(whole);
        local = std::min(p - whole * d, d);
    }

    const int previousLoop = _loopIndex;
    const bool wasComplete = _complete;
    if (!ApplyAt(loop, local, ctx)) return _linkDead;
    _loopIndex = loop;
    _complete = end;
    if (!callbacks) return true;

    if (_onUpdate) {
        Fire(_onUpdate);
        if (ctx.Aborted()) return false;
    }
    const bool justCompleted = end && !wasComplete;
    if (_onStepComplete) {
        // A long step from loop 0 to loop 2 fires twice, reaching the end adds one, and moving
        // backwards fires none.
        int steps = std::max(0, loop - previousLoop) + (justCompleted ? 1 : 0);
        for (int i = 0; i < steps; ++i) {
            Fire(_onStepComplete);
            if (ctx.Aborted()) return false;
        }
    }
    if (justCompleted && _onComplete) {
        Fire(_onComplete);
        if (ctx.Aborted()) return false;
    }
    return true;
}

bool TweenCore::ApplyAt(int loop, double local, const GotoContext&) {
    if (!CheckLink()) return false;
    float t = _duration > 0 ? static_cast<float>(local / _duration) : 1.f;
    // Mirrored before easing, so odd loops retrace the same curve: 0.25 becomes 0.75.
    if (_loopType == LoopType::Yoyo && (loop & 1)) t = 1.f - t;
    Evaluate(Eased(t), _loopType == LoopType::Incremental ? loop : 0);
    return true;
}

void TweenCore::RewindState() {
    if (!LinkGone()) Evaluate(Eased(0.f), 0);
}

void TweenCore::Rewind() {
    // Without captured values there is nothing to put back. _started is kept, so OnStart doesn't
    // fire again.
    if (_captured && !_linkDead) RewindState();
    _elapsed = 0;
    _loopIndex = 0;
    _complete = false;
}

bool TweenCore::GotoRoot(double full, bool rootCallbacks, bool innerCallbacks) {
    ++_stamp;
    GotoContext ctx{this, _stamp, rootCallbacks, innerCallbacks};
    return Goto(full, ctx);
}

void TweenCore::FinishIfComplete() {
    if (!_complete || _killed) return;
    // Marked before the callback, so a Kill from inside OnKill returns early.
    _killed = true;
    ++_stamp;
    Fire(_onKill);
}

void TweenCore::Advance(double dt) {
    if (Dead() || _parent || !_playing) return;
    // An aborted move must not finish the tween, since a callback has taken it over.
    if (GotoRoot(_elapsed + dt, true, true)) FinishIfComplete();
}

void TweenCore::Kill(bool complete) {
    if (Dead() || _parent) return;
    if (complete && !Infinite()) {
        Complete(false);
        // Completing has already fired OnKill.
        if (_killed) return;
    }
    _killed = true;
    ++_stamp;
    Fire(_onKill);
}

void TweenCore::Complete(bool withCallbacks) {
    if (Dead() || _parent || Infinite()) return;
    if (GotoRoot(FullDuration(), true, withCallbacks)) FinishIfComplete();
}

void TweenCore::KillSilently() {
    _killed = true;
    ++_stamp;
}

void TweenCore::Play() {
    if (!Dead()) _playing = true;
}

void TweenCore::Restart(bool includeDelay) {
    if (Dead() || _parent) return;
    // Restart doesn't pass through GotoRoot, so it has to end a running move itself.
    ++_stamp;
    Rewind();
    if (!includeDelay) _elapsed = _delay;
    _playing = true;
}

void TweenCore::GotoPosition(double position, bool andPlay) {
    if (Dead() || _parent) return;
    if (andPlay) _playing = true;
    if (GotoRoot(_delay + std::max(position, 0.0), true, true)) FinishIfComplete();
}

void TweenCore::Release() {
    _customEase = nullptr;
    _onStart = _onUpdate = _onStepComplete = _onComplete = _onKill = nullptr;
    _link.reset();
}

}  // namespace eng::tw::detail
