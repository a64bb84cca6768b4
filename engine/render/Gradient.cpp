/*
 * Evaluates keyed colours and floats at a time t: outside the keys it holds the first or last one,
 * and between them it blends the two keys around t. A gradient searches its colour keys and alpha
 * keys separately, so the two lists may differ in length and times.
 */
#include "engine/render/Gradient.h"

namespace eng::gfx {

Gradient Gradient::TwoColors(Color start, Color end) {
    Gradient g;
    g.colorKeys = {{0, start}, {1, end}};
    g.alphaKeys = {{0, start.a}, {1, end.a}};
    return g;
}

Color Gradient::Evaluate(float t) const {
    Color c = Color::White();
    if (!colorKeys.empty()) {
        if (t <= colorKeys.front().time) {
            c = colorKeys.front().color;
        } else if (t >= colorKeys.back().time) {
            c = colorKeys.back().color;
        } else {
            for (std::size_t i = 1; i < colorKeys.size(); ++i)
                if (t <= colorKeys[i].time) {
                    const auto& a = colorKeys[i - 1];
                    const auto& b = colorKeys[i];
                    float span = b.time - a.time;
                    // Two keys at the same time make a step: with keys at 0, 0.5, 0.5 and 1, t =
                    // 0.5 takes the first of the pair and anything later starts from the second.
                    c = Lerp(a.color, b.color, span > 0 ? (t - a.time) / span : 1.f);
                    break;
                }
        }
    }
    float alpha = 1;
    if (!alphaKeys.empty()) {
        if (t <= alphaKeys.front().time) {
            alpha = alphaKeys.front().alpha;
        } else if (t >= alphaKeys.back().time) {
            alpha = alphaKeys.back().alpha;
        } else {
            for (std::size_t i = 1; i < alphaKeys.size(); ++i)
                if (t <= alphaKeys[i].time) {
                    const auto& a = alphaKeys[i - 1];
                    const auto& b = alphaKeys[i];
                    float span = b.time - a.time;
                    alpha = mathf::Lerp(a.alpha, b.alpha, span > 0 ? (t - a.time) / span : 1.f);
                    break;
                }
        }
    }
    // Replaces the alpha blended from the colour keys; without alpha keys the result is opaque
    // whatever those hold.
    c.a = alpha;
    return c;
}

float Curve::Evaluate(float t) const {
    if (keys.empty()) return 1;
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    for (std::size_t i = 1; i < keys.size(); ++i)
        if (t <= keys[i].time) {
            float span = keys[i].time - keys[i - 1].time;
            // Keys (0, 2) and (4, 10) at t = 1 give a fraction of 0.25 and the value 4.
            return mathf::Lerp(keys[i - 1].value, keys[i].value, span > 0 ? (t - keys[i - 1].time) / span : 1.f);
        }
    // Reached when t is NaN, which fails every comparison above.
    return keys.back().value;
}

}  // namespace eng::gfx
