#include "game/mechanics/Rotator3D.h"

#include "engine/content/TypeBuilder.h"

LASSODROP_REGISTER_TYPE(game::Rotator3D, "Rotator3D");
