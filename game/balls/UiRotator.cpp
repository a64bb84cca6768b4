/*
 * Turns the object each frame by unscaled time, ignoring the dt passed in.
 */
#include "game/balls/UiRotator.h"

#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

void UiRotator::Update(float) { GetTransform().RotateLocal({0, 0, -speed * eng::Time::UnscaledDelta()}); }

}  // namespace game
