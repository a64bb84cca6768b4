#pragma once
#include "engine/render/PropertyId.h"

namespace game {

// Ids of the material parameters the game reads and writes often.
struct ShaderUtils {
    // The lit colour of a ball's material ("_LightColor").
    static eng::gfx::PropertyId ShaderPropColor();
};

}  // namespace game
