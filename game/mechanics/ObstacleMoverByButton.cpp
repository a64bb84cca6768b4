/*
 * Replaces the automatic run with one that a button click starts and the path's end stops. The
 * activation event no longer starts motion: it greys the button, hides the arrows and drops the
 * click subscription.
 */
#include "game/mechanics/ObstacleMoverByButton.h"

#include "engine/core/Entity.h"
#include "game/mechanics/DelayPhysicsActivatorCallbacks.h"
#include "game/mechanics/MechanicsColors.h"
#include "game/mechanics/TapButton.h"
#include "game/mechanics/TapObservableComponent.h"

namespace game {

void ObstacleMoverByButton::OnCreate() {
    ObstacleMover::OnCreate();
    if (tapButton) _clickSubscription = tapButton->OnButtonClickEvent.Subscribe([this] { OnClick(); });
    _tapObservableComponent.Reset(GetComponent<TapObservableComponent>());
}

void ObstacleMoverByButton::RegisterPhysicsHandlers() {
    if (!Activator()) return;
    _activateSubscription = Activator()->ActivatePhysicsEvent.Subscribe([this] {
        _activateSubscription = {};
        _locked = true;
        MechanicsColors::GreyButton(buttonRenderer.Get(), 0);
        if (arrows) arrows->SetActive(false);
        _clickSubscription = {};
    });
}

void ObstacleMoverByButton::OnClick() {
    if (IsMoving()) return;
    StartMove();
    if (tapButton) tapButton->PlaySound();
    if (_tapObservableComponent) _tapObservableComponent->FireTap();
}

void ObstacleMoverByButton::PhysicsStep(float fixedDt) {
    // A run already under way is not stopped by the lock, as only the click subscription goes.
    if (!IsMoving()) return;
    _distTravel += speed * static_cast<float>(_direction) * fixedDt;
    // On a path of length 10 at 0.06 per step, 9.96 is followed by 10.02: the body stays at 9.96
    // and the speed turns negative, so the next click starts back from there.
    if (_distTravel > Path().Length() || _distTravel < 0) {
        StopMove();
        speed = -speed;
        return;
    }
    MoveDrivenTo(_distTravel);
}

}  // namespace game
