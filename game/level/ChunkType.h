/*
 * Distinguishes lasso chunks from border chunks and gives each a text name.
 */
#pragma once
#include "engine/content/FieldTraits.h"

namespace game {

enum class ChunkType { Lasso = 0, Border = 1 };

}  // namespace game

LASSODROP_ENUM_NAMES(game::ChunkType, "Lasso", "Border");
