#include "engine/render/SpriteRenderer.h"

#include "engine/ui/Sprite.h"

namespace eng::gfx {


}  // namespace eng::gfx
