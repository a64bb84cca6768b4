#pragma once
#include <functional>

namespace eng::tw {

// The standard easing curves. Default is the facility's default (OutQuad) and is what every tween
// without an explicit ease uses; sequences run linear unless eased as a whole.
enum class Ease {
    Default,
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

inline constexpr Ease DefaultEase = Ease::OutQuad;
inline constexpr float DefaultBackOvershoot = 1.70158f;
inline constexpr float DefaultElasticAmplitude = 1.f;
inline constexpr float DefaultElasticPeriod = 0.3f;  // 0.45 for InOutElastic

// A custom easing: maps progress in [0, 1] to eased progress (0 at 0 and 1 at 1 for a well-formed curve).
using EaseFunction = std::function<float(float)>;

// Eased progress for t in [0, 1] (t is clamped). Back and Elastic may leave [0, 1] in between.
float Evaluate(Ease ease, float t);
// With the overshoot (Back) or amplitude (Elastic) and the period (Elastic); a value <= 0 takes the default.
float Evaluate(Ease ease, float t, float overshootOrAmplitude, float period);

}  // namespace eng::tw
