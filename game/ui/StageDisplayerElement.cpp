/*
 * Draws one stage bar by scaling its fill along x and toggling its gift. The setters that touch
 * the fill share one tween handle and kill it first, so only the latest request drives the scale.
 */
#include "game/ui/StageDisplayerElement.h"

#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

namespace {
void SetFillScale(eng::Transform& t, float x) {
    eng::Vec3 s = t.LocalScale();
    s.x = x;
    t.SetLocalScale(s);
}
}  // namespace

void StageDisplayerElement::Clear() {
    // A gradual fill still running would otherwise overwrite the zero on its next step.
    _fill.Kill();
    if (auto* fill = elementFill.Get()) SetFillScale(fill->GetTransform(), 0);
    if (auto* image = gift.Get()) image->GetEntity().SetActive(false);
}

void StageDisplayerElement::SetFullFill() {
    _fill.Kill();
    if (auto* fill = elementFill.Get()) SetFillScale(fill->GetTransform(), 1);
}

void StageDisplayerElement::SetGradualFill() {
    _fill.Kill();
    // Does not reset the scale itself; StageDisplayer calls Clear beforehand so that the bar grows
    // from 0.
    if (auto* fill = elementFill.Get()) _fill = eng::tw::ScaleX(fill->GetTransform(), 1, duration).SetLink(GetEntity());
}

void StageDisplayerElement::ShowGift() {
    if (auto* image = gift.Get()) image->GetEntity().SetActive(true);
}

// Reads the live scale, so it gives values in between during a gradual fill, and 0 without a fill.
float StageDisplayerElement::GetFill() const {
    const auto* fill = elementFill.Get();
    return fill ? fill->GetTransform().LocalScale().x : 0.f;
}

bool StageDisplayerElement::IsGiftShown() const {
    const auto* image = gift.Get();
    return image && image->GetEntity().ActiveSelf();
}

}  // namespace game
