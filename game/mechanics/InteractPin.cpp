/*
 * Slides the pin object sideways on the first tap of its button. Pull and Lock both drop the _pull
 * subscription, so whichever comes first decides whether the pin ends up pulled or locked.
 */
#include "game/mechanics/InteractPin.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/render/Renderer.h"
#include "engine/tween/TransformTweens.h"
#include "game/mechanics/DelayPhysicsActivatorCallbacks.h"
#include "game/mechanics/TapButton.h"
#include "game/mechanics/TapObservableComponent.h"

namespace game {

void InteractPin::OnCreate() {
    if (tapButton) _pull = tapButton->OnButtonClickEvent.Subscribe([this] { Pull(); });
    _tapObservableComponent = GetComponent<TapObservableComponent>();
    if (auto* activator = GetComponent<DelayPhysicsActivatorCallbacks>())
        _activation = activator->ActivatePhysicsEvent.Subscribe([this] { Lock(); });
}

void InteractPin::Pull() {
    if (_tapObservableComponent) _tapObservableComponent->FireTap();
    _pull.Reset();
    // Set even when there is no pinObject to move, since IsLocked tells a used pin from a locked
    // one by this flag.
    _pulled = true;
    if (tapButton) tapButton->PlaySound();
    if (!pinObject) return;
    const float sign = currentSide == Side::Left ? -1.f : 1.f;
    const eng::Vec3 target = GetTransform().Position() + GetTransform().Right() * (deltaShift * sign);
    // A zero shift would give an endless pull; it simply moves at once.
    const float duration = deltaShift != 0 ? PullDistanceTime / std::abs(deltaShift) : 0.f;
    // The duration shrinks as the shift grows: a shift of 20 gives 1, a shift of 40 gives 0.5.
    eng::tw::Move(pinObject->GetTransform(), target, duration).SetLink(*pinObject);
}

void InteractPin::Lock() {
    GreyButton();
    _pull.Reset();
    _activation.Reset();
}

void InteractPin::GreyButton() {
    // The tinted material is the second one, so a renderer with fewer is left alone.
    if (!buttonRenderer || buttonRenderer->MaterialCount() < 2) return;
    buttonRenderer->GetMaterial(1).SetColor("_LightColor", eng::Color{0.5660378f, 0.5660378f, 0.5660378f, 1});
}

}  // namespace game
