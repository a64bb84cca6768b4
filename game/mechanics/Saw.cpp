/*
 * Spins a saw blade without pause and, while physics is activated, pops balls and cuts border
 * lines on contact. The activator's two events switch a flag that the enter and stay handlers test
 * first. Balls are popped on enter, while lines go through Cut on both enter and stay. Cut finds
 * the contact point that belongs to the touched line, moves the sparks there and passes the point
 * to the border.
 */
#include "game/mechanics/Saw.h"

#include <array>

#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/render/ParticleEffect.h"
#include "game/balls/BallLayersUtil.h"
#include "game/balls/SmallBall.h"
#include "game/border/BorderObject.h"
#include "game/mechanics/DelayPhysicsActivatorCallbacks.h"
#include "game/services/SoundsManager.h"

namespace game {

void Saw::OnCreate() {
    if (eng::Entity* saw = GetEntity().FindChild("SawObject")) _sawObjectTransform = &saw->GetTransform();
    if (eng::Entity* sparks = GetEntity().FindChild("SawSparksParticles"))
        _particleSystem = sparks->GetComponent<eng::gfx::ParticleEffect>();
    _collider = GetComponent<eng::phys::Collider>();
    // Without this component the flag stays false, and the saw only spins.
    if (auto* activator = GetComponent<DelayPhysicsActivatorCallbacks>()) {
        _onActivate = activator->ActivatePhysicsEvent.Subscribe([this] { _isPhysicsActivated = true; });
        _onDeactivate = activator->DeactivatePhysicsEvent.Subscribe([this] { _isPhysicsActivated = false; });
    }
    StartRoutine(Spin());
}

void Saw::Start() { _soundsManager = SoundsManager::Find(Context(), GetScene()); }

eng::Routine Saw::Spin() {
    for (;;) {
        // With a fixed step of 0.02 and rotationSpeed 3 each step turns the blade by 0.02 * 100 *
        // 3 = 6.
        if (_sawObjectTransform)
            _sawObjectTransform->RotateLocal({0, 0, eng::Time::FixedDelta * SpeedMultiplier * rotationSpeed});
        co_await eng::wait::NextFixedStep();
    }
}

void Saw::OnContactEnter(const eng::phys::Collision& collision) {
    if (!_isPhysicsActivated) return;
    eng::Entity& other = collision.GetOtherEntity();
    if (BallLayersUtil::HasBallLayer(other)) {
        // A ball already due for destruction is not popped again. The vector given to Pop points
        // from the saw to the ball.
        if (auto* ball = other.GetComponent<SmallBall>(); ball && !other.PendingDestroy())
            ball->Pop((ball->GetTransform().Position() - GetTransform().Position()).XY());
    } else if (other.Layer() == BorderLayer) {
        Cut(collision);
    }
}

void Saw::OnContactStay(const eng::phys::Collision& collision) {
    // A line may already be touching when physics is activated; its enter was ignored then, so the
    // cut begins here.
    if (_isPhysicsActivated && collision.GetOtherEntity().Layer() == BorderLayer) Cut(collision);
}

void Saw::OnContactExit(const eng::phys::Collision& collision) {
    // Not tied to the flag, so sparks also end if physics was deactivated during the contact.
    if (collision.GetOtherEntity().Layer() == BorderLayer && _particleSystem) _particleSystem->Stop();
}

void Saw::Cut(const eng::phys::Collision& collision) {
    if (!_collider) return;
    std::array<eng::phys::ContactPoint, MaxCutContacts> contacts{};
    const int count = _collider->GetContacts(contacts);
    if (_soundsManager) _soundsManager->PlayBorderDestroy();
    eng::phys::Collider* line = &collision.GetOtherCollider();
    for (int i = 0; i < count; ++i) {
        const auto& c = contacts[static_cast<std::size_t>(i)];
        // The saw's contacts cover everything it touches, so those of other colliders are passed
        // over. With contacts on A, B, B and line B, the second is used.
        if (c.otherCollider != line) continue;
        if (_particleSystem) {
            auto& sparks = _particleSystem->GetTransform();
            sparks.SetPosition({c.point.x, c.point.y, 0});
            sparks.SetUp({-c.normal.x, -c.normal.y, 0});
            _particleSystem->Play();
        }
        // The collider may sit on a child of the object that owns the border.
        if (auto* border = line->GetEntity().GetComponentInParent<BorderObject>()) border->CutBorder({c.point.x, c.point.y, 0});
        // One cut per call; a line still in contact is cut again on the next stay.
        return;
    }
}

}  // namespace game
