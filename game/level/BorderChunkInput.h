#pragma once
#include "engine/content/FieldTraits.h"

namespace game {

// Side from which balls enter a border chunk.
enum class BorderChunkInput { Left = 0, Center = 1, Right = 2 };

}  // namespace game

LASSODROP_ENUM_NAMES(game::BorderChunkInput, "Left", "Center", "Right");
