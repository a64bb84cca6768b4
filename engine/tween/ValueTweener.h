#pragma once
#include <functional>
#include <optional>

#include "engine/tween/TweenCore.h"
#include "engine/tween/ValueMath.h"

namespace eng::tw::detail {

// Tweens a value read by a getter and written by a setter: start captured when it starts,
// relative (end = start + given), from (runs from the given value back to the current one),
// incremental loops adding the change once per finished loop.
template <TweenValue T>
class ValueTweener final : public TweenCore {
public:
    ValueTweener(std::function<T()> get, std::function<void(T)> set, T end, double duration)
        : _get(std::move(get)), _set(std::move(set)), _end(end) {
        SetDuration(duration);
    }
    // A fixed start value instead of the getter's.
    void SetStartValue(T start) { _fixedStart = start; }
    void SetSnapping(bool snapping) { _snapping = snapping; }

    void Release() override {
        _get = nullptr;
        _set = nullptr;
        TweenCore::Release();
    }

protected:
    void CaptureStart() override {
        T current = _fixedStart ? *_fixedStart : (_get ? _get() : T{});
        if (IsFrom()) {
            _start = IsRelative() ? Plus(current, _end) : _end;
            _end = current;
        } else {
            _start = current;
            if (IsRelative()) _end = Plus(current, _end);
        }
        _change = Minus(_end, _start);
    }

    void Evaluate(float eased, int increments) override {
        if (!_set) return;
        T v = increments == 0 && eased == 1.f ? _end
                                               : Along(_start, _change, eased + static_cast<float>(increments));
        _set(_snapping ? Rounded(v) : v);
    }

private:
    std::function<T()> _get;
    std::function<void(T)> _set;
    std::optional<T> _fixedStart;
    T _start{}, _end{}, _change{};
    bool _snapping = false;
};

}  // namespace eng::tw::detail
