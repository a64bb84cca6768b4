/*
 * Tints a locked button's material slot grey, doing nothing without a renderer or when the slot is
 * out of range.
 */
#include "game/mechanics/MechanicsColors.h"

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace game {

void MechanicsColors::GreyButton(eng::gfx::Renderer* renderer, int slot) {
    if (!renderer || renderer->MaterialCount() <= slot) return;
    renderer->GetMaterial(slot).SetColor("_LightColor", LockedButtonColor);
}

}  // namespace game
