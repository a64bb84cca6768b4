/*
 * Shifts a button's content while it is pressed, measuring from the resting height recorded in
 * Start.
 */
#include "game/ui/ButtonWithPressedContentOffset.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"

namespace game {

void ButtonWithPressedContentOffset::Start() {
    if (!content) {
        eng::Log::Error("Button should be used on a canvas with rect transform component");
        GetEntity().SetActive(false);
        return;
    }
    _contentInitialY = content->anchoredPosition.y;
}

void ButtonWithPressedContentOffset::Update(float dt) {
    eng::ui::Button::Update(dt);
    // Computed from the resting height, not added each frame: at rest 5 with offset -10, the
    // content stays at -5 while held.
    if (auto* rect = content.Get()) rect->anchoredPosition.y = _contentInitialY + (IsPressed() ? yOffset : 0.f);
}

}  // namespace game
