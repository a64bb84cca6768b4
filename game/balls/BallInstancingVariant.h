#pragma once
#include "engine/content/FieldTraits.h"

namespace game {

// Which per-renderer parameters a textured look writes: all of them, or only the two colours.
enum class BallInstancingVariant { Specular = 0, Simple = 1 };

}  // namespace game

LASSODROP_ENUM_NAMES(game::BallInstancingVariant, "Specular", "Simple");
