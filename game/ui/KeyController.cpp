/*
 * Switches a key slot between its two pictures and pulses it on a change from empty to filled. The
 * filled picture's active flag is the only state.
 */
#include "game/ui/KeyController.h"

#include "engine/core/Entity.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"

namespace game {

bool KeyController::IsFilled() const {
    const eng::ui::Image* image = filled.Get();
    return image && image->GetEntity().ActiveSelf();
}

void KeyController::SetFilled(bool isFilled, bool instant) {
    // Must be read before the pictures change, or the slot would already count as filled.
    const bool becomesFilled = isFilled && !IsFilled();
    if (auto* image = filled.Get()) image->GetEntity().SetActive(isFilled);
    if (auto* image = unfilled.Get()) image->GetEntity().SetActive(!isFilled);
    if (!becomesFilled || instant) return;
    eng::Transform& transform = GetTransform();
    // Dips to 0.9, then returns to full size.
    eng::tw::NewSequence()
        .Append(eng::tw::Scale(transform, 0.9f, 0.05f).SetEase(eng::tw::Ease::OutSine))
        .Append(eng::tw::Scale(transform, 1.f, 0.2f).SetEase(eng::tw::Ease::InOutSine))
        .SetLink(GetEntity());
}

}  // namespace game
