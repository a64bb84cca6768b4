/*
 * Drives balls along the balk's right axis, or against it while isMagnetic is set. Trigger
 * callbacks fill the list that PhysicsStep works on, and GetDriftDirection turns the flag into a
 * direction. A tap reaches Flip, which changes flag, material and particles at once and then turns
 * the model; the button is not listened to again until that turn is over.
 */
#include "game/mechanics/MagnetBalk.h"

#include "engine/core/Entity.h"
#include "engine/physics/Collider.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/ValueTweens.h"
#include "game/balls/BallLayersUtil.h"
#include "game/mechanics/DelayPhysicsActivatorCallbacks.h"
#include "game/mechanics/MechanicsColors.h"
#include "game/mechanics/TapButton.h"
#include "game/mechanics/TapObservableComponent.h"

namespace game {

void MagnetBalk::OnCreate() {
    _tapObservableComponent.Reset(GetComponent<TapObservableComponent>());
    SubscribeFlip();
    ApplyMaterial();
    if (auto* activator = GetComponent<DelayPhysicsActivatorCallbacks>())
        _activateSubscription = activator->ActivatePhysicsEvent.Subscribe([this] {
            _activateSubscription = {};
            _locked = true;
            MechanicsColors::GreyButton(buttonRenderer.Get(), 0);
            _flipSubscription = {};
        });
    ShowParticles();
}

void MagnetBalk::SubscribeFlip() {
    if (tapButton) _flipSubscription = tapButton->OnButtonClickEvent.Subscribe([this] { Flip(); });
}

void MagnetBalk::ApplyMaterial() {
    const auto& material = isMagnetic ? plusMaterial : minusMaterial;
    if (magnetBalkRenderer && material) magnetBalkRenderer->SetSharedMaterial(material);
}

void MagnetBalk::ShowParticles() {
    if (!particleSystem) return;
    const float length = boxCollider ? boxCollider->Size().x : 0.f;
    particleSystem->Stop();
    // While isMagnetic is set, particles start at the far end and run back towards 0, otherwise
    // they run outwards from 0; this matches the drift of the balls.
    particleSystem->shapePosition.x = isMagnetic ? length : 0.f;
    if (const auto& material = isMagnetic ? plusMaterial : minusMaterial) {
        const eng::Color c = material->GetColor("_LightColor");
        particleSystem->startColor.min = c;
        particleSystem->startColor.max = c;
    }
    // Lifetime follows the length: 7.6 gives 2, in which a velocity of 4 covers 8, just past the
    // end. Without a box it is 0.
    particleSystem->startLifetime = {length / 3.8f, length / 3.8f};
    const float rotation = isMagnetic ? 90.f : -90.f;
    particleSystem->startRotation = {rotation, rotation};
    particleSystem->velocityOverLifetime.x = isMagnetic ? -4.f : 4.f;
    particleSystem->Play();
}

void MagnetBalk::Flip() {
    if (_tapObservableComponent) _tapObservableComponent->FireTap();
    // Taps are ignored during the turn, so the next one starts from a finished half turn and not
    // from an angle in between.
    _flipSubscription = {};
    isMagnetic = !isMagnetic;
    if (tapButton) tapButton->PlaySound();
    ApplyMaterial();
    ShowParticles();
    auto resubscribe = [this] { SubscribeFlip(); };
    if (magnetTransformObject) {
        eng::Transform& t = magnetTransformObject->GetTransform();
        const eng::Quat to = t.LocalRotation() * eng::Quat::Euler({0, 180, 0});
        _flipTween = eng::tw::LocalRotateQuaternion(t, to, FlipDuration).SetEase(eng::tw::Ease::InOutCubic);
    } else {
        // With no model to turn, an empty tween of the same length keeps the same pause between
        // flips.
        _flipTween = eng::tw::Value<float>(0.f, 1.f, FlipDuration, [](float) {});
    }
    _flipTween.SetLink(GetEntity()).OnComplete(resubscribe);
}

eng::Vec2 MagnetBalk::GetDriftDirection() const {
    const eng::Vec2 right = GetTransform().Right().XY().Normalized();
    return isMagnetic ? -right : right;
}

void MagnetBalk::OnTriggerEnter(eng::phys::Collider& other) {
    if (!BallLayersUtil::HasBallLayer(other.GetEntity())) return;
    eng::phys::Body* body = other.AttachedBody();
    // Only a newly listed body is stopped, so a second collider of the same ball does not halt it
    // again.
    if (!body || !_rigidbodies.Add(*body)) return;
    body->SetVelocity({0, 0});
}

void MagnetBalk::OnTriggerExit(eng::phys::Collider& other) {
    if (eng::phys::Body* body = other.AttachedBody()) _rigidbodies.Remove(*body);
}

void MagnetBalk::PhysicsStep(float) {
    const eng::Vec2 u = GetDriftDirection();
    // Subtracting the velocity makes the drift settle: with force 5 a resting ball gets 5, one
    // drifting at 5 gets 0, and sideways motion is braked.
    _rigidbodies.ForEach([&](eng::phys::Body& body) { body.AddForce(u * force - body.Velocity()); });
}

}  // namespace game
