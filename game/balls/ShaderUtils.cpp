/*
 * Looks the property id up once and reuses it afterwards.
 */
#include "game/balls/ShaderUtils.h"

namespace game {

eng::gfx::PropertyId ShaderUtils::ShaderPropColor() {
    static const eng::gfx::PropertyId id = eng::gfx::PropertyToId("_LightColor");
    return id;
}

}  // namespace game
