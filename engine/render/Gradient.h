#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace eng::gfx {

// Colour over [0, 1] from colour keys and alpha keys, linearly blended.
struct Gradient {
    struct ColorKey {
        float time = 0;
        Color color = Color::White();
        template <class B>
        static void Describe(B& b) {
            b.Field("time", &ColorKey::time).Field("color", &ColorKey::color);
        }
    };
    struct AlphaKey {
        float time = 0;
        float alpha = 1;
        template <class B>
        static void Describe(B& b) {
            b.Field("time", &AlphaKey::time).Field("alpha", &AlphaKey::alpha);
        }
    };
    std::vector<ColorKey> colorKeys;  // by time; empty = white
    std::vector<AlphaKey> alphaKeys;  // by time; empty = opaque

    template <class B>
    static void Describe(B& b) {
        b.Field("colorKeys", &Gradient::colorKeys).Field("alphaKeys", &Gradient::alphaKeys);
    }

    static Gradient TwoColors(Color start, Color end);
    Color Evaluate(float t) const;
};

// A float over time from keys, linearly interpolated; constant outside the keys.
struct Curve {
    struct Key {
        float time = 0;
        float value = 0;
        template <class B>
        static void Describe(B& b) {
            b.Field("time", &Key::time).Field("value", &Key::value);
        }
    };
    std::vector<Key> keys;  // by time; empty = 1

    template <class B>
    static void Describe(B& b) {
        b.Field("keys", &Curve::keys);
    }

    static Curve Linear(float from, float to) { return Curve{{{0, from}, {1, to}}}; }
    float Evaluate(float t) const;
};

}  // namespace eng::gfx
