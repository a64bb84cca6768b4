#pragma once
#include <functional>

#include "engine/routines/Routine.h"

namespace game {

// A value eased from one number to another over game time, as a routine owned by its component (it
// stops with it). Used for the lasso and ball animations that only drive one number.
enum class ValueEase { Linear, OutQuad, InCirc, OutCirc };

float EvaluateEase(ValueEase ease, float t);

// Sets `from` at once, then every frame the eased value; the last call sets exactly `to`.
eng::Routine TweenValue(float from, float to, float duration, ValueEase ease, std::function<void(float)> set);

}  // namespace game
