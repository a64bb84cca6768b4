/*
 * Swaps in androidIcon once at start; an empty reference or a missing image changes nothing.
 */
#include "game/ui/PlatformIconSelector.h"

#include "engine/core/Entity.h"
#include "engine/ui/Image.h"

namespace game {

void PlatformIconSelector::Start() {
    if (!androidIcon) return;
    if (auto* image = GetEntity().GetComponent<eng::ui::Image>()) image->sprite = androidIcon;
}

}  // namespace game
