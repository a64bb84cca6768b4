/*
 * Follows the pointer events of the listed panels with a cursor picture. The subscriptions live
 * from OnEnable to OnDisable; in between, a press shows the cursor and places it, drags move it
 * and a release hides it.
 */
#include "game/ui/DrawHand.h"

#include "engine/core/Entity.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UIPanelCallbacks.h"

namespace game {

void DrawHand::OnEnable() {
    // Keeps a repeated enable from subscribing twice.
    _subscriptions.clear();
    for (const auto& panel : uiPanelsCallbacks) {
        UIPanelCallbacks* p = panel.Get();
        if (!p) continue;
        _subscriptions.push_back(p->OnPointerDownEventPosition.Subscribe([this](eng::Vec2 at) { OnDown(at); }));
        _subscriptions.push_back(p->OnDragEventPosition.Subscribe([this](eng::Vec2 at) { OnDrag(at); }));
        _subscriptions.push_back(p->OnPointerUpEventPosition.Subscribe([this](eng::Vec2) { OnUp(); }));
    }
}

void DrawHand::OnDisable() {
    _subscriptions.clear();
    // With the subscriptions gone, a release would no longer arrive to hide a cursor still on
    // screen.
    OnUp();
}

void DrawHand::OnDown(eng::Vec2 screen) {
    if (auto* c = cursor.Get()) c->GetEntity().SetActive(true);
    MoveTo(screen);
}

void DrawHand::OnDrag(eng::Vec2 screen) { MoveTo(screen); }

void DrawHand::OnUp() {
    if (auto* c = cursor.Get()) c->GetEntity().SetActive(false);
}

// The screen position in pixels becomes the cursor's place on the canvas (its scale taken out).
void DrawHand::MoveTo(eng::Vec2 screen) {
    if (auto* c = cursor.Get()) c->SetScreenPosition(screen);
}

}  // namespace game
