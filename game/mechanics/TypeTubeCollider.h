#pragma once
#include "engine/content/FieldTraits.h"

namespace game {

// Which end of a tube.
enum class TypeTubeCollider { Top = 0, Bottom = 1 };

}  // namespace game

LASSODROP_ENUM_NAMES(game::TypeTubeCollider, "Top", "Bottom");
