/*
 * Gives every tween value kind the same arithmetic by applying a float function to each component.
 * Plus, Minus, Along and Rounded choose the function, and the Map overload for the type spreads
 * it. A new kind needs both a place in the concept and a Map overload.
 */
#pragma once
#include <cmath>
#include <concepts>

#include "engine/core/Math.h"

namespace eng::tw {

// The value kinds a getter/setter tween interpolates.
template <class T>
concept TweenValue = std::same_as<T, float> || std::same_as<T, Vec2> || std::same_as<T, Vec3> ||
                     std::same_as<T, Vec4> || std::same_as<T, Color>;

namespace detail {

// Component-wise arithmetic over every tween value kind.
template <class F>
float Map(float a, float b, F f) { return f(a, b); }
template <class F>
Vec2 Map(Vec2 a, Vec2 b, F f) { return {f(a.x, b.x), f(a.y, b.y)}; }
template <class F>
Vec3 Map(Vec3 a, Vec3 b, F f) { return {f(a.x, b.x), f(a.y, b.y), f(a.z, b.z)}; }
template <class F>
Vec4 Map(Vec4 a, Vec4 b, F f) { return {f(a.x, b.x), f(a.y, b.y), f(a.z, b.z), f(a.w, b.w)}; }
// Alpha is treated like the other channels, and nothing is clamped.
template <class F>
Color Map(Color a, Color b, F f) { return {f(a.r, b.r), f(a.g, b.g), f(a.b, b.b), f(a.a, b.a)}; }

template <TweenValue T>
T Plus(T a, T b) { return Map(a, b, [](float x, float y) { return x + y; }); }
template <TweenValue T>
T Minus(T a, T b) { return Map(a, b, [](float x, float y) { return x - y; }); }
// a + d * s
template <TweenValue T>
T Along(T a, T d, float s) { return Map(a, d, [s](float x, float y) { return x + y * s; }); }
// Map takes two values, so the second is ignored. Halves round away from zero: -2.5 gives -3.
template <TweenValue T>
T Rounded(T a) { return Map(a, a, [](float x, float) { return std::round(x); }); }

}  // namespace detail
}  // namespace eng::tw
