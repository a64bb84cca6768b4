#include "game/mechanics/TapObservableComponent.h"

#include "engine/core/Entity.h"

namespace game {

}  // namespace game
