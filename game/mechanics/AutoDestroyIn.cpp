/*
 * Schedules the object's destruction once, when the component starts, using DestroyIn as the
 * delay.
 */
#include "game/mechanics/AutoDestroyIn.h"

#include "engine/core/Scene.h"

namespace game {

void AutoDestroyIn::Start() { GetScene().Destroy(GetEntity(), DestroyIn); }

}  // namespace game
