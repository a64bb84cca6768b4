/*
 * Takes a one-time snapshot in OnCreate, so pins added later are not listed.
 */
#include "game/mechanics/LevelInfo.h"

#include "engine/core/Entity.h"
#include "game/mechanics/Pin.h"

namespace game {

void LevelInfo::OnCreate() {
    for (Pin* pin : GetEntity().GetComponentsInChildren<Pin>(true)) _pins.emplace_back(pin);
}

}  // namespace game
