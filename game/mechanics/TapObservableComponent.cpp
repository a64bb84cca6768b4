#include "game/mechanics/TapObservableComponent.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Entity.h"

namespace game {

LASSODROP_REGISTER_TYPE(TapObservableComponent, "TapObservableComponent");

}  // namespace game
