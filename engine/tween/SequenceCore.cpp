/*
 * Keeps tweens and callbacks sorted by start time and plays them by moving a playhead. Building
 * calls go through CanChange or Accept and keep the duration equal to _length. During play,
 * ApplyAt finishes the loops that were passed, then RunTo moves to the eased time from TimeAt,
 * sending nested tweens to their local time and firing the callbacks in between. _loop, _time and
 * _fresh carry the playhead from one call to the next.
 */
#include "engine/tween/SequenceCore.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace eng::tw::detail {

// Linear by default, which lets TimeAt take its exact path.
SequenceCore::SequenceCore() { SetDefaultEase(Ease::Linear); }

// A parent copies the length when it takes a sequence in, so changes after nesting are refused
// just like changes after the start.
bool SequenceCore::CanChange(const char* what) const {
    if (Started() || Nested() || Dead()) {
        Log::Error(std::string("tween sequence: ") + what + " ignored, the sequence already started or is nested");
        return false;
    }
    return true;
}

bool SequenceCore::Accept(const std::shared_ptr<TweenCore>& tween) {
    if (!tween || !CanChange("adding a tween")) return false;
    if (tween.get() == this || tween->Nested() || tween->Started() || tween->Dead()) {
        Log::Error("tween sequence: a tween that is nested, started or killed cannot be added");
        return false;
    }
    // An endless tween has no finite length to place on the timeline, so this has to happen before
    // Insert reads FullDuration.
    if (tween->Loops() < 0) {
        Log::Error("tween sequence: a nested tween cannot loop forever; it plays once");
        tween->SetLoops(1, LoopType::Restart);
    }
    tween->AttachTo(*this);
    return true;
}

void SequenceCore::Place(Item item) {
    // upper_bound puts an item after those with the same start, which keeps insertion order among
    // equals.
    auto at = std::upper_bound(_items.begin(), _items.end(), item.start,
                               [](double s, const Item& i) { return s < i.start; });
    _length = std::max(_length, item.start + item.length);
    _items.insert(at, std::move(item));
    SetDuration(_length);
}

bool SequenceCore::Append(const std::shared_ptr<TweenCore>& tween) { return Insert(_length, tween); }

// _lastStart moves only with tweens and prepended intervals, so a Join after a callback or an
// appended interval still pairs with the last tween.
bool SequenceCore::Join(const std::shared_ptr<TweenCore>& tween) { return Insert(_lastStart, tween); }

bool SequenceCore::Insert(double at, const std::shared_ptr<TweenCore>& tween) {
    if (!Accept(tween)) return false;
    at = std::max(at, 0.0);
    _lastStart = at;
    Place({at, tween->FullDuration(), tween, nullptr});
    return true;
}

bool SequenceCore::AppendInterval(double seconds) {
    if (!CanChange("interval")) return false;
    // No item is stored for the gap; only the end moves, and the next Append starts there.
    _length += std::max(seconds, 0.0);
    SetDuration(_length);
    return true;
}

bool SequenceCore::PrependInterval(double seconds) {
    if (!CanChange("interval")) return false;
    seconds = std::max(seconds, 0.0);
    // An equal shift keeps the items sorted: starts 0 and 1 become 2 and 3 after a 2 second
    // interval.
    for (Item& i : _items) i.start += seconds;
    _lastStart += seconds;
    _length += seconds;
    SetDuration(_length);
    return true;
}

bool SequenceCore::AppendCallback(Callback cb) { return InsertCallback(_length, std::move(cb)); }

bool SequenceCore::InsertCallback(double at, Callback cb) {
    if (!CanChange("callback")) return false;
    Place({std::max(at, 0.0), 0, nullptr, std::move(cb)});
    return true;
}

double SequenceCore::TimeAt(int loop, double local) const {
    const double d = Duration();
    if (d <= 0) return 0;
    const bool back = GetLoopType() == LoopType::Yoyo && (loop & 1);
    if (IsLinear()) return back ? d - local : local;  // exact: callbacks land on their frame
    float t = static_cast<float>(local / d);
    if (back) t = 1.f - t;
    // The clamp keeps overshooting eases on the timeline. In a backward loop of 4 seconds, local 1
    // gives t = 0.75 before easing.
    return d * std::clamp(static_cast<double>(Eased(t)), 0.0, 1.0);
}

void SequenceCore::RewindChildren() {
    // Latest first, so where several tweens drive the same value, the rewind of the earliest one
    // comes last.
    for (auto it = _items.rbegin(); it != _items.rend(); ++it)
        if (it->tween && it->tween->Started()) it->tween->Rewind();
}

void SequenceCore::RewindState() {
    RewindChildren();
    _loop = 0;
    _time = 0;
    _fresh = true;
}

bool SequenceCore::ApplyAt(int loop, double local, const GotoContext& ctx) {
    if (!CheckLink()) return false;
    GotoContext run = ctx;
    if (loop < _loop) {
        // Backwards into an earlier loop: replay from the start without callbacks.
        RewindState();
        run.rootCallbacks = run.innerCallbacks = false;
    }
    while (_loop < loop) {
        if (!RunTo(TimeAt(_loop, Duration()), run)) return false;
        // Far behind (a long stall on a short endless loop): skip whole loops, keeping yoyo parity.
        int behind = loop - _loop - 2;
        // Skips an even number of loops, without their callbacks. From _loop 0 to loop 20, behind
        // is 18, so _loop becomes 18 and then 19, and loop 19 is still run in full.
        if (behind > 8) _loop += behind - behind % 2;
        ++_loop;
        double start = TimeAt(_loop, 0);
        // A restarting loop jumps from the end to 0 and needs its children rewound. A yoyo loop
        // begins where the last one ended, so nothing is rewound and callbacks at the turning
        // point do not fire twice.
        if (start != _time) {
            RewindChildren();
            _time = start;
            _fresh = true;
        }
    }
    return RunTo(TimeAt(loop, local), run);
}

bool SequenceCore::RunTo(double to, const GotoContext& ctx) {
    const double from = _time;
    const bool inclusive = _fresh;
    _fresh = false;
    _time = to;
    if (to >= from) {
        for (std::size_t i = 0; i < _items.size(); ++i) {
            Item& item = _items[i];
            // Items are sorted by start, so all later ones are still ahead too.
            if (item.start > to) break;
            if (item.tween) {
                if (item.tween->IsComplete() && to - item.start >= item.length) continue;
                if (!item.tween->Goto(to - item.start, ctx)) return false;
            } else if ((item.start > from || (inclusive && item.start >= from)) && item.callback && ctx.innerCallbacks) {
                // The copy keeps the function alive while it runs, even if it leads to Release,
                // which clears item.callback.
                Callback cb = item.callback;
                cb();
                if (ctx.Aborted()) return false;
            }
        }
    } else {
        // Backwards the items run latest first, and callbacks fire from to up to but not including
        // from, so moving from 3 to 1 fires the one at 1 and not the one at 3.
        for (std::size_t i = _items.size(); i-- > 0;) {
            Item& item = _items[i];
            if (item.start > from) continue;
            if (item.tween) {
                // Untouched: not reached yet, already back at its start, or wholly before `to` (at its end).
                if (!item.tween->Started() || (item.tween->Elapsed() <= 0 && to <= item.start)) continue;
                if (item.tween->IsComplete() && to - item.start >= item.length) continue;
                if (!item.tween->Goto(std::max(0.0, to - item.start), ctx)) return false;
            } else if (item.start < from && item.start >= to && item.callback && ctx.innerCallbacks) {
                Callback cb = item.callback;
                cb();
                if (ctx.Aborted()) return false;
            }
        }
    }
    return true;
}

void SequenceCore::Release() {
    for (Item& i : _items) {
        if (i.tween) i.tween->Release();
        i.callback = nullptr;
    }
    TweenCore::Release();
}

}  // namespace eng::tw::detail
