/*
 * Turns the first contact by a ball, or by a body under a PressButtonTrigger, into a single press.
 * The contact handler filters, and Press does the work: look, movement, linked triggers in list
 * order, then sound. The child cap and the audio source are looked up on creation, and whichever
 * is missing is skipped.
 */
#include "game/mechanics/PhysicButton.h"

#include "engine/audio/AudioSource.h"
#include "engine/render/RenderAssets.h"
#include "engine/core/Entity.h"
#include "engine/physics/Collision.h"
#include "engine/render/Renderer.h"
#include "engine/tween/TransformTweens.h"
#include "game/balls/BallLayersUtil.h"
#include "game/mechanics/PhysicButtonDownTrigger.h"
#include "game/mechanics/PressButtonTrigger.h"
#include "game/services/SoundsManager.h"

namespace game {

void PhysicButton::OnCreate() {
    if (eng::Entity* cap = GetEntity().FindChild("ButtonObject")) _buttonTransform = &cap->GetTransform();
    _audioSource = GetComponent<eng::audio::AudioSource>();
    if (_audioSource) _audioSource->volume = 0.6f;
}

void PhysicButton::OnContactEnter(const eng::phys::Collision& collision) {
    if (_isContact) return;
    eng::Entity& other = collision.GetOtherEntity();
    if (BallLayersUtil::HasBallLayer(other) || other.GetComponentInParent<PressButtonTrigger>()) Press();
}

void PhysicButton::Press() {
    // Set before the triggers run, so a contact reported while they react cannot press again.
    _isContact = true;
    if (buttonRenderer && usedMat) buttonRenderer->SetSharedMaterial(usedMat);
    // Linked to the cap's entity, the one being moved, not to the button's.
    if (_buttonTransform) eng::tw::LocalMoveY(*_buttonTransform, -1.f, 0.2f).SetLink(_buttonTransform->GetEntity());
    for (const auto& trigger : physicButtonDownTriggers)
        if (trigger) trigger->OnButtonDown();
    if (_audioSource && SoundsManager::IsSound()) _audioSource->Play();
    SetEnabled(false);
}

}  // namespace game
