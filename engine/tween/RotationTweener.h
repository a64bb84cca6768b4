#pragma once
#include <functional>

#include "engine/core/Math.h"
#include "engine/tween/TweenCore.h"

namespace eng::tw::detail {

// Tweens an orientation read and written as a quaternion, in one of the rotate modes, or towards a
// target quaternion (the shortest turn).
class RotationTweener final : public TweenCore {
public:
    RotationTweener(std::function<Quat()> get, std::function<void(Quat)> set, Vec3 eulerTarget, RotateMode mode,
                    double duration);
    RotationTweener(std::function<Quat()> get, std::function<void(Quat)> set, Quat target, double duration);

    void Release() override;

protected:
    void CaptureStart() override;
    void Evaluate(float eased, int increments) override;

private:
    std::function<Quat()> _get;
    std::function<void(Quat)> _set;
    RotateMode _mode;
    bool _toQuat;
    Vec3 _euler;          // target or amount
    Quat _targetQuat;
    Quat _start;
    Vec3 _startEuler;
    // The shortest turn from start to target as an angle about an axis.
    Vec3 _axis{0, 0, 1};
    float _angle = 0;
};

}  // namespace eng::tw::detail
