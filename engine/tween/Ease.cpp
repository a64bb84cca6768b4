/*
 * Maps linear progress to eased progress with closed formulas and no stored state. The
 * four-argument Evaluate clamps t, fills in defaults and picks the curve; the two-argument one
 * passes zeros, which select those defaults. Power, bounce and elastic curves come from helpers,
 * the others are written out in the switch. The InOut curves join their two halves at 0.5, so a
 * change to one half must keep that meeting point.
 */
#include "engine/tween/Ease.h"

#include <cmath>

#include "engine/core/Math.h"

namespace eng::tw {
namespace {

float Power(float t, int n) {
    float r = 1.f;
    for (int i = 0; i < n; ++i) r *= t;
    return r;
}
float InPow(float t, int n) { return Power(t, n); }
// The In curve turned round: for n = 2, t = 0.25 gives 1 - 0.75 * 0.75 = 0.4375.
float OutPow(float t, int n) { return 1.f - Power(1.f - t, n); }
float InOutPow(float t, int n) {
    return t < 0.5f ? Power(2.f, n - 1) * Power(t, n) : 1.f - Power(-2.f * t + 2.f, n) * 0.5f;
}

// Four parabolas that each reach 1 where they meet the next. As n is d squared, the first hits 1
// at t = 1/d; the later ones are centred on 1.5/d, 2.25/d and 2.625/d, with low points 0.75,
// 0.9375 and 0.984375.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.f / d) return n * t * t;
    if (t < 2.f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Elastic oscillation around the end value, a the amplitude, p the period.
float ElasticPhase(float a, float p) { return a <= 1.f ? p / 4.f : p / (2.f * Pi) * std::asin(1.f / a); }
float InElastic(float t, float a, float p) {
    // The decay term is still 2^-10 at the far end, so the ends are returned exactly instead of
    // computed.
    if (t <= 0.f || t >= 1.f) return t <= 0.f ? 0.f : 1.f;
    // An amplitude below 1 could not reach the end value, and asin(1 / a) would have no result.
    a = std::max(a, 1.f);
    float s = ElasticPhase(a, p);
    t -= 1.f;
    return -(a * std::pow(2.f, 10.f * t) * std::sin((t - s) * 2.f * Pi / p));
}
float OutElastic(float t, float a, float p) {
    if (t <= 0.f || t >= 1.f) return t <= 0.f ? 0.f : 1.f;
    a = std::max(a, 1.f);
    // The phase makes the sine -1/a at t = 0, so a * (-1/a) + 1 starts the curve at 0.
    float s = ElasticPhase(a, p);
    return a * std::pow(2.f, -10.f * t) * std::sin((t - s) * 2.f * Pi / p) + 1.f;
}
float InOutElastic(float t, float a, float p) {
    if (t <= 0.f || t >= 1.f) return t <= 0.f ? 0.f : 1.f;
    a = std::max(a, 1.f);
    float s = ElasticPhase(a, p);
    // Progress now runs from -1 to 1; at 0 both formulas give 0.5, so the swing grows up to the
    // middle and then dies away.
    t = 2.f * t - 1.f;
    if (t < 0.f) return -0.5f * a * std::pow(2.f, 10.f * t) * std::sin((t - s) * 2.f * Pi / p);
    return 0.5f * a * std::pow(2.f, -10.f * t) * std::sin((t - s) * 2.f * Pi / p) + 1.f;
}

}  // namespace

float Evaluate(Ease ease, float t) { return Evaluate(ease, t, 0.f, 0.f); }

float Evaluate(Ease ease, float t, float overshootOrAmplitude, float period) {
    t = mathf::Clamp01(t);
    if (ease == Ease::Default) ease = DefaultEase;
    const bool elastic = ease == Ease::InElastic || ease == Ease::OutElastic || ease == Ease::InOutElastic;
    // One parameter serves two families: overshoot for Back, amplitude for Elastic. Other curves
    // ignore it.
    float s = overshootOrAmplitude > 0.f ? overshootOrAmplitude
                                         : (elastic ? DefaultElasticAmplitude : DefaultBackOvershoot);
    float p = period > 0.f ? period : (ease == Ease::InOutElastic ? DefaultElasticPeriod * 1.5f : DefaultElasticPeriod);
    switch (ease) {
        case Ease::Default:
        case Ease::Linear: return t;
        case Ease::InSine: return 1.f - std::cos(t * Pi * 0.5f);
        case Ease::OutSine: return std::sin(t * Pi * 0.5f);
        case Ease::InOutSine: return -(std::cos(Pi * t) - 1.f) * 0.5f;
        case Ease::InQuad: return InPow(t, 2);
        case Ease::OutQuad: return OutPow(t, 2);
        case Ease::InOutQuad: return InOutPow(t, 2);
        case Ease::InCubic: return InPow(t, 3);
        case Ease::OutCubic: return OutPow(t, 3);
        case Ease::InOutCubic: return InOutPow(t, 3);
        case Ease::InQuart: return InPow(t, 4);
        case Ease::OutQuart: return OutPow(t, 4);
        case Ease::InOutQuart: return InOutPow(t, 4);
        case Ease::InQuint: return InPow(t, 5);
        case Ease::OutQuint: return OutPow(t, 5);
        case Ease::InOutQuint: return InOutPow(t, 5);
        // 2^-10 is about 0.001, not 0, hence the exact value at the start; OutExpo does the same
        // at its end.
        case Ease::InExpo: return t <= 0.f ? 0.f : std::pow(2.f, 10.f * t - 10.f);
        case Ease::OutExpo: return t >= 1.f ? 1.f : 1.f - std::pow(2.f, -10.f * t);
        case Ease::InOutExpo:
            if (t <= 0.f || t >= 1.f) return t;
            return t < 0.5f ? std::pow(2.f, 20.f * t - 10.f) * 0.5f : (2.f - std::pow(2.f, -20.f * t + 10.f)) * 0.5f;
        case Ease::InCirc: return 1.f - std::sqrt(1.f - t * t);
        case Ease::OutCirc: return std::sqrt(1.f - (t - 1.f) * (t - 1.f));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.f - std::sqrt(1.f - 4.f * t * t)) * 0.5f
                            : (std::sqrt(1.f - (-2.f * t + 2.f) * (-2.f * t + 2.f)) + 1.f) * 0.5f;
        // Negative while t < s / (s + 1), about 0.63 with the default overshoot; t = 0.5 gives
        // about -0.088.
        case Ease::InBack: return t * t * ((s + 1.f) * t - s);
        case Ease::OutBack: {
            float u = t - 1.f;
            return 1.f + (s + 1.f) * u * u * u + s * u * u;
        }
        case Ease::InOutBack: {
            // Each half covers only half the range, so the overshoot is enlarged; by default t =
            // 0.25 gives about -0.1.
            float s2 = s * 1.525f;
            if (t < 0.5f) return (2.f * t) * (2.f * t) * ((s2 + 1.f) * 2.f * t - s2) * 0.5f;
            float u = 2.f * t - 2.f;
            return (u * u * ((s2 + 1.f) * u + s2) + 2.f) * 0.5f;
        }
        case Ease::InElastic: return InElastic(t, s, p);
        case Ease::OutElastic: return OutElastic(t, s, p);
        case Ease::InOutElastic: return InOutElastic(t, s, p);
        case Ease::InBounce: return 1.f - OutBounce(1.f - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce: return t < 0.5f ? (1.f - OutBounce(1.f - 2.f * t)) * 0.5f : (1.f + OutBounce(2.f * t - 1.f)) * 0.5f;
    }
    // Reached only by a value outside the enum, which then runs linear.
    return t;
}

}  // namespace eng::tw
