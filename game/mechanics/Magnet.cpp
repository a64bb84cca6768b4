/*
 * Trigger callbacks keep the list of bodies, and PhysicsStep pushes each of them along the line to
 * the magnet's centre. Toggle flips the sign of that force and restarts the particles to match,
 * without touching the list, so balls already inside feel the change at the next step.
 */
#include "game/mechanics/Magnet.h"

#include "engine/core/Entity.h"
#include "engine/physics/Collider.h"
#include "game/balls/BallLayersUtil.h"

namespace game {

void Magnet::OnCreate() {
    // Must come before ShowField, which sizes the particles by it.
    if (circleCollider) _radius = circleCollider->Radius();
    if (tapButton) Track(tapButton->OnButtonClickEvent.Subscribe([this] { Toggle(); }));
    ShowField();
}

void Magnet::ShowField() {
    if (!magnetParticles) return;
    magnetParticles->Stop();
    const eng::Color c = isMagnetic ? minusColor : plusColor;
    magnetParticles->startColor.min = c;
    magnetParticles->startColor.max = c;
    magnetParticles->sizeOverLifetime = isMagnetic ? minusCurve : plusCurve;
    const float size = _radius * RadiusMultiplier;
    magnetParticles->startSize = {size, size};
    magnetParticles->Play();
}

void Magnet::Toggle() {
    isMagnetic = !isMagnetic;
    if (tapButton) tapButton->PlaySound();
    ShowField();
}

void Magnet::OnTriggerEnter(eng::phys::Collider& other) {
    if (!BallLayersUtil::HasBallLayer(other.GetEntity())) return;
    if (eng::phys::Body* body = other.AttachedBody()) _rigidbodies.Add(*body);
}

void Magnet::OnTriggerExit(eng::phys::Collider& other) {
    if (eng::phys::Body* body = other.AttachedBody()) _rigidbodies.Remove(*body);
}

void Magnet::PhysicsStep(float) {
    const eng::Vec2 centre = GetTransform().Position().XY();
    const float sign = isMagnetic ? 1.f : -1.f;
    _rigidbodies.ForEach([&](eng::phys::Body& body) {
        // Normalising drops the distance, so the force is as strong at the rim as near the centre:
        // by default 60 towards it, or 60 away when repelling.
        const eng::Vec2 d = (centre - body.Position()).Normalized();
        body.AddForce(d * (force * sign));
    });
}

}  // namespace game
