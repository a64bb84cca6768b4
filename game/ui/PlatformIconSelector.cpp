#include "game/ui/PlatformIconSelector.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Entity.h"
#include "engine/ui/Image.h"

namespace game {

LASSODROP_REGISTER_TYPE(game::PlatformIconSelector, "PlatformIconSelector");

void PlatformIconSelector::Start() {
    if (!androidIcon) return;
    if (auto* image = GetEntity().GetComponent<eng::ui::Image>()) image->sprite = androidIcon;
}

}  // namespace game
