#include "game/mechanics/AutoDestroyIn.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Scene.h"

namespace game {

LASSODROP_REGISTER_TYPE(AutoDestroyIn, "AutoDestroyIn");

void AutoDestroyIn::Start() { GetScene().Destroy(GetEntity(), DestroyIn); }

}  // namespace game
