/*
 * Subscribes the button's tap to withdrawing consent, then shows or hides its own entity by
 * whether consent rules apply.
 */
#include "game/ui/GdprButton.h"

#include "engine/core/Entity.h"
#include "engine/ui/Button.h"
#include "game/services/HubkitApp.h"

namespace game {

void GdprButton::OnCreate() {
    if (auto* b = button.Get())
        _click = b->OnClick.Subscribe([] { HubkitApp::RevokeConsent(); });
    UpdateState();
}

void GdprButton::UpdateState() {
    GetEntity().SetActive(HubkitApp::IsConsentApplicable());
}

}  // namespace game
