/*
 * Turns a ball into a floating one and back. Creation saves the ball's gravity and layer,
 * SetSphere then moves it to a bubble layer, and a tagged ceiling triggers Burst, which restores
 * both. SetSphere must come after OnCreate, or the saved layer would already be a bubble layer.
 */
#include "game/mechanics/BubbleBall.h"

#include "engine/core/Scene.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Layers.h"

#include "game/services/SoundsManager.h"

namespace game {

namespace {
void SetLayerRecursively(eng::Entity& e, int layer) {
    e.SetLayer(layer);
    for (eng::Entity* child : e.GetTransform().Children()) SetLayerRecursively(*child, layer);
}
}  // namespace

void BubbleBall::OnCreate() {
    _rigidbody.Reset(GetComponent<eng::phys::Body>());
    if (_rigidbody) {
        _startGravity = _rigidbody->GravityScale();
        // The negative factor reverses gravity: a scale of 1 becomes -0.3. Velocity is damped too,
        // so (10, -10) becomes (7, -2).
        _rigidbody->SetGravityScale(_startGravity * GravityFactor);
        const eng::Vec2 v = _rigidbody->Velocity();
        _rigidbody->SetVelocity({0.7f * v.x, 0.2f * v.y});
    }
    _startLayer = GetEntity().Layer();
}

void BubbleBall::SetSphere(eng::Entity* sphere) {
    _sphere.Reset(sphere);
    const int layer = eng::phys::Layers::NameToLayer(
        GetEntity().Layer() == eng::phys::Layers::NameToLayer("SmallBall0") ? "IgnoringBalls" : "IgnoringBalls2");
    if (sphere) SetLayerRecursively(*sphere, layer);
    GetEntity().SetLayer(layer);
}

void BubbleBall::OnContactEnter(const eng::phys::Collision& collision) {
    if (_burst || !collision.GetOtherEntity().CompareTag(CeilingTag)) return;
    Burst();
}

void BubbleBall::Burst() {
    _burst = true;
    if (_rigidbody) _rigidbody->SetGravityScale(_startGravity);
    GetEntity().SetLayer(_startLayer);
    if (_sphere) GetScene().Destroy(*_sphere);
    if (SoundsManager::IsSound())
        if (SoundsManager* sounds = SoundsManager::Find(Context(), GetScene())) sounds->PlayBubblesPop();
    // Removes this component, not the ball, which can then be bubbled again.
    GetScene().Destroy(*this);
}

}  // namespace game
