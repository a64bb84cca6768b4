/*
 * Switches an offer's backdrop to its taken look: the image darkens at once, while the glow is
 * activated and scaled to full size over half a second.
 */
#include "game/ui/BackBuyArea.h"

#include "engine/core/Entity.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"

namespace game {

void BackBuyArea::DisabledBack() {
    if (auto* image = backGround.Get()) image->color = darkColor;
    if (eng::Entity* glow = glowImage.Get()) {
        glow->SetActive(true);
        eng::tw::Scale(glow->GetTransform(), eng::Vec3{1, 1, 1}, 0.5f).SetEase(eng::tw::Ease::InCirc).SetLink(*glow);
    }
}

}  // namespace game
