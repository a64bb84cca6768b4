#include "game/mechanics/TapObservableComponent.h"

#include "engine/content/TypeBuilder.h"

LASSODROP_REGISTER_TYPE(game::TapObservableComponent, "TapObservableComponent");
