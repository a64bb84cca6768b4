#pragma once
#include "engine/content/FieldTraits.h"

namespace game {

// Side where balls leave a border chunk; Custom for an exit that is none of the three (last chunk only).
enum class BorderChunkOutput { Left = 0, Center = 1, Right = 2, Custom = 3 };

}  // namespace game

LASSODROP_ENUM_NAMES(game::BorderChunkOutput, "Left", "Center", "Right", "Custom");
