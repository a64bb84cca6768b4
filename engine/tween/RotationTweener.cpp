/*
 * Turns a rotation from the orientation the getter returns at the start to an euler or quaternion
 * goal. CaptureStart fixes that start and, in Shortest mode, reduces the turn to one axis and
 * angle. Evaluate builds each orientation from this captured state rather than from the last
 * written one, so CaptureStart has to run first. After Release it writes nothing.
 */
#include "engine/tween/RotationTweener.h"

#include <cmath>

namespace eng::tw::detail {

RotationTweener::RotationTweener(std::function<Quat()> get, std::function<void(Quat)> set, Vec3 eulerTarget,
                                 RotateMode mode, double duration)
    : _get(std::move(get)), _set(std::move(set)), _mode(mode), _toQuat(false), _euler(eulerTarget) {
    SetDuration(duration);
}

RotationTweener::RotationTweener(std::function<Quat()> get, std::function<void(Quat)> set, Quat target,
                                 double duration)
    : _get(std::move(get)), _set(std::move(set)), _mode(RotateMode::Shortest), _toQuat(true), _targetQuat(target) {
    SetDuration(duration);
}

void RotationTweener::Release() {
    _get = nullptr;
    _set = nullptr;
    TweenCore::Release();
}

void RotationTweener::CaptureStart() {
    _start = _get ? _get().Normalized() : Quat{};
    _startEuler = _start.EulerAngles();
    if (_mode != RotateMode::Shortest) return;
    Quat target;
    if (_toQuat)
        target = IsRelative() ? _start * _targetQuat : _targetQuat;
    else
        target = Quat::Euler(IsRelative() ? _startEuler + _euler : _euler);
    Quat delta = (target.Normalized() * _start.Inverse()).Normalized();
    // q and -q are the same orientation, but w >= 0 gives the turn of at most 180 degrees: 270
    // degrees about z becomes 90 about -z.
    if (delta.w < 0) delta = {-delta.x, -delta.y, -delta.z, -delta.w};
    float s = std::sqrt(delta.x * delta.x + delta.y * delta.y + delta.z * delta.z);
    // Start and target coincide, so no axis can be derived; the zero angle makes the old _axis
    // harmless.
    if (s < 1e-7f) {
        _angle = 0;
        return;
    }
    _axis = Vec3{delta.x / s, delta.y / s, delta.z / s};
    _angle = 2.f * std::atan2(s, delta.w) * Rad2Deg;
}

void RotationTweener::Evaluate(float eased, int increments) {
    if (!_set) return;
    // Whole increments carry the turn past its goal: eased 0.5 with increments 1 applies 1.5 times
    // the amount.
    const float k = eased + static_cast<float>(increments);
    switch (_mode) {
        case RotateMode::Shortest: _set(Quat::AngleAxis(_angle * k, _axis) * _start); break;
        case RotateMode::BeyondFullTurn: {
            Vec3 end = IsRelative() ? _startEuler + _euler : _euler;
            _set(Quat::Euler(_startEuler + (end - _startEuler) * k));
            break;
        }
        case RotateMode::AddLocal: _set(_start * Quat::Euler(_euler * k)); break;
        case RotateMode::AddWorld: _set(Quat::Euler(_euler * k) * _start); break;
    }
}

}  // namespace eng::tw::detail
