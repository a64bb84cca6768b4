/*
 * Turns a parent transform by taps until the balls of its chunk fall, then plays a closing
 * animation. A pointer release becomes a tap, which either calls the parent's own interaction or
 * starts a rotation tween, and then plays the sound and tells the listener. One sequence serves
 * both the turn and the lock animation, and while it is active new taps are refused. Start must
 * run first, since it finds the parent and enables tapping.
 */
#include "game/mechanics/MechanicsRotator.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Entity.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/ValueTweens.h"
#include "game/session/SessionData.h"
#include "game/mechanics/MechanicsRotatorInteraction.h"
#include "game/mechanics/CurrentChunk.h"
#include "game/services/SoundsManager.h"

namespace game {

void MechanicsRotator::Start() {
    if (SessionData* session = ContextSession())
        _stateSubscription = session->OnStateChanged.Subscribe([this] { CheckLock(); });
    _canRotate = true;
    _transformParent = GetTransform().Parent();
    ShowSide();
    if (_transformParent) {
        eng::Entity& parent = _transformParent->GetEntity();
        std::vector<eng::Component*> components;
        parent.GetComponents(components);
        // The interaction is a plain interface, not a component type, so it is found by casting
        // each component of the parent; if several match, the last one wins.
        for (eng::Component* c : components)
            if (auto* interaction = dynamic_cast<MechanicsRotatorInteraction*>(c)) _mechanicsRotatorInteraction = interaction;
    }
}

void MechanicsRotator::OnDestroy() {
    _stateSubscription = {};
    _seq.Kill();
}

void MechanicsRotator::ShowSide() {
    if (!arrowSprite) return;
    eng::Transform& arrow = arrowSprite->GetTransform();
    eng::Vec3 s = arrow.LocalScale();
    // Mirrors through the sign of x only; taking the absolute value first makes repeated calls
    // harmless and keeps the authored size.
    s.x = currentSide == Side::Right ? std::abs(s.x) : -std::abs(s.x);
    arrow.SetLocalScale(s);
}

void MechanicsRotator::OnColliderPointerUp(bool stillOver) {
    // A tap needs the press and the release on this collider; a release without a press is
    // ignored.
    const bool tap = _isDown && stillOver;
    _isDown = false;
    if (tap) Tap();
}

void MechanicsRotator::Tap() {
    if (!_canRotate || _seq.IsActive()) return;
    if (_mechanicsRotatorInteraction) {
        _mechanicsRotatorInteraction->Rotate90R();
    } else if (_transformParent) {
        float angle = 0;
        // Reverse flips the side before choosing the angle. With 90 and Right, the first tap
        // switches to Left and turns by -90, the next returns to Right and turns by +90. Infinity
        // keeps its side, so Right turns by -90 on every tap.
        if (currentType == Type::Reverse) {
            currentSide = currentSide == Side::Right ? Side::Left : Side::Right;
            ShowSide();
            angle = currentSide == Side::Right ? rotationAngle : -rotationAngle;
        } else {
            angle = currentSide == Side::Right ? -rotationAngle : rotationAngle;
        }
        eng::Transform& parent = *_transformParent;
        // The target builds on the current rotation, which is at rest here because taps during a
        // turn were refused above.
        const eng::Quat to = parent.LocalRotation() * eng::Quat::Euler({0, 0, angle});
        _seq = eng::tw::NewSequence();
        _seq.Append(eng::tw::LocalRotateQuaternion(parent, to, TurnDuration));
        _seq.SetLink(GetEntity());
        // Dropping the finished sequence leaves the button ready for the next tap.
        _seq.OnComplete([this] { _seq = {}; });
    }
    Accepted();
}

void MechanicsRotator::Accepted() {
    if (SoundsManager::IsSound())
        if (auto* source = GetComponent<eng::audio::AudioSource>()) source->Play();
    // A copy: the listener may replace itself while it runs.
    if (auto listener = _onTouchListener) listener();
}

void MechanicsRotator::CheckLock() {
    if (!_canRotate) return;
    SessionData* session = ContextSession();
    if (!session || !session->IsBorderPhaseState(BorderPhaseState::BallsFalling)) return;
    if (!CurrentChunk::Contains(*session, GetEntity())) return;
    _canRotate = false;
    // Locking happens once, so later state changes need not be heard.
    _stateSubscription = {};
    Lock();
}

// The arrow swells to 1.2 times its size and shrinks to nothing, then the button fades to
// disActiveColor. Overrides can replace the whole animation, as tapping is already disabled by the
// caller.
void MechanicsRotator::Lock() {
    _seq = eng::tw::NewSequence();
    if (arrowSprite) {
        eng::Transform& arrow = arrowSprite->GetTransform();
        _seq.Append(eng::tw::Scale(arrow, arrow.LocalScale() * 1.2f, 0.2f)).Append(eng::tw::Scale(arrow, 0.f, 0.2f));
    }
    if (buttonRenderer && buttonRenderer->MaterialCount() > 0) {
        eng::gfx::Material* material = &buttonRenderer->GetMaterial();
        const eng::Color from = material->MainColor();
        const eng::Color to = disActiveColor;
        // Blends each channel linearly: from 1 to 0.45, halfway gives 0.725. The start colour is
        // captured once, so the blend does not feed on its own output.
        _seq.Append(eng::tw::Value<float>(0.f, 1.f, 0.2f, [material, from, to](float t) {
            material->SetMainColor({from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
                                    from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t});
        }));
    } else {
        // A pause as long as the fade keeps the sequence's length the same without a material.
        _seq.AppendInterval(0.2f);
    }
    _seq.SetLink(GetEntity());
    _seq.OnComplete([this] {
        if (arrowSprite) arrowSprite->SetActive(false);
        _seq = {};
    });
}

}  // namespace game
