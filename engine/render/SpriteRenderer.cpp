#include "engine/render/SpriteRenderer.h"

#include "engine/content/TypeBuilder.h"
#include "engine/ui/Sprite.h"

namespace eng::gfx {

LASSODROP_REGISTER_TYPE(eng::gfx::SpriteRenderer, "SpriteRenderer");

}  // namespace eng::gfx
