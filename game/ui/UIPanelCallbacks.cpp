/*
 * Forwards each pointer callback to its events at once, keeping no state. Drag handlers raise the
 * position event before the plain one, while press, click and release do the reverse, so a
 * listener to both must not assume one order.
 */
#include "game/ui/UIPanelCallbacks.h"

namespace game {

void UIPanelCallbacks::OnBeginDrag(const eng::input::PointerEventData& e) {
    OnBeginDragEventPosition.Invoke(e.position);
    OnBeginDragEvent.Invoke();
}

void UIPanelCallbacks::OnDrag(const eng::input::PointerEventData& e) {
    OnDragEventPosition.Invoke(e.position);
    OnDragEvent.Invoke();
    // Raised last, after listeners have received the new position.
    OnDragDeltaEvent.Invoke(e.delta);
}

void UIPanelCallbacks::OnEndDrag(const eng::input::PointerEventData& e) {
    OnEndDragEventPosition.Invoke(e.position);
    OnEndDragEvent.Invoke();
    OnEndDragDeltaEvent.Invoke(e.delta);
}

void UIPanelCallbacks::OnPointerDown(const eng::input::PointerEventData& e) {
    OnPointerDownEvent.Invoke();
    OnPointerDownEventPosition.Invoke(e.position);
}

void UIPanelCallbacks::OnPointerClick(const eng::input::PointerEventData& e) {
    OnPointerClickEvent.Invoke();
    OnPointerClickEventPosition.Invoke(e.position);
}

void UIPanelCallbacks::OnPointerUp(const eng::input::PointerEventData& e) {
    OnPointerUpEvent.Invoke();
    OnPointerUpEventPosition.Invoke(e.position);
}

}  // namespace game
