/*
 * Turns pointer events and the interactable state into a tint and a click event. The handlers
 * record the press in _pressed, and ApplyTint then picks the colour, with disabled winning over
 * pressed.
 */
#include "engine/ui/Button.h"

#include "engine/core/Entity.h"
#include "engine/ui/CanvasGroup.h"

namespace eng::ui {

bool Button::IsInteractable() const { return interactable && CanvasGroup::GroupsInteractable(GetEntity()); }

Graphic* Button::Target() const {
    if (Graphic* g = targetGraphic.Get()) return g;
    return GetComponent<Graphic>();
}

void Button::ApplyTint() {
    Graphic* g = Target();
    if (!g) return;
    g->SetTint(!IsInteractable() ? disabledColor : (_pressed ? pressedColor : normalColor));
}

void Button::OnDisable() {
    _pressed = false;
    ApplyTint();
}

void Button::OnPointerDown(const input::PointerEventData&) {
    if (!IsInteractable()) return;
    _pressed = true;
    ApplyTint();
}

// There is no interactable check here, so a button that was disabled while held still drops its
// pressed state.
void Button::OnPointerUp(const input::PointerEventData&) {
    _pressed = false;
    ApplyTint();
}

void Button::OnPointerClick(const input::PointerEventData&) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    OnClick.Invoke();
}

}  // namespace eng::ui
