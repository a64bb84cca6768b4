/*
 * Removes balls that touch the trigger and counts value down by one for each, with a tinted burst,
 * a sound and a label update. CheckDone is the single place where the gate closes: it runs at the
 * end of OnCreate and after each ball taken. Once it has set _done, contacts are ignored, while
 * Update goes on placing the label.
 */
#include "game/mechanics/ComponentSubtraction.h"

#include <string>

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/Text3D.h"
#include "game/balls/BallLayersUtil.h"
#include "game/balls/CollisionDetectorOnlyEnter.h"
#include "game/balls/SmallBall.h"
#include "game/balls/SmallBallStyle.h"
#include "game/mechanics/MathObjectsUtil.h"
#include "game/services/SoundsManager.h"

namespace game {

void ComponentSubtraction::OnCreate() {
    if (label) {
        label->SetText("-" + std::to_string(value));
        _labelOriginalScale = label->GetTransform().LocalScale().x;
    }
    if (collisionDetector)
        collisionDetector->SetTriggerListener([this](eng::phys::Collider& other) { OnBallEnter(other); });
    _multiplierPanel = GetEntity().FindChild("Multiplier");
    if (_multiplierPanel) {
        _multiplierPanelPosition = _multiplierPanel->GetTransform().Position();
        // The first child of the panel carries the material that CheckDone fades.
        if (eng::Entity* first = _multiplierPanel->ChildAt(0)) _meshRenderer = first->GetComponent<eng::gfx::MeshRenderer>();
    }
    if (eng::gfx::Camera* camera = eng::gfx::Camera::Main()) {
        _camera.Reset(camera);
        _camPosition = camera->GetTransform().Position();
    }
    // Closes a gate authored with 0 or less at once. It has to come last, because it uses the
    // label and renderer found above and takes off the listener just set.
    CheckDone();
}

void ComponentSubtraction::Start() { _soundsManager = SoundsManager::Find(Context(), GetScene()); }

void ComponentSubtraction::OnDestroy() {
    if (collisionDetector) collisionDetector->RemoveTriggerListener();
}

void ComponentSubtraction::OnBallEnter(eng::phys::Collider& other) {
    eng::Entity& object = other.GetEntity();
    // The _done test covers contacts that still arrive after closing, so value cannot be counted
    // below the point where the gate closed.
    if (_done || object.PendingDestroy() || !BallLayersUtil::HasBallLayer(object)) return;
    auto* ball = object.GetComponent<SmallBall>();
    if (!ball) return;
    // Position and colour are read before the ball goes.
    const eng::Vec3 position = ball->GetTransform().Position();
    const eng::Color color = ball->GetStyle() ? ball->GetStyle()->ObtainColorForEffects() : eng::Color::White();
    ball->RemoveBall();
    if (particleSystem) {
        eng::Entity& burst = GetScene().Instantiate(*particleSystem, position, eng::Quat::Identity());
        // Tints the root and its first two children. A missing child gives a null entry, which the
        // loop skips.
        eng::Entity* parts[] = {&burst, burst.ChildAt(0), burst.ChildAt(1)};
        for (eng::Entity* part : parts)
            if (part)
                if (auto* effect = part->GetComponent<eng::gfx::ParticleEffect>()) effect->startColor = {color, color};
        for (auto* effect : burst.GetComponentsInChildren<eng::gfx::ParticleEffect>()) effect->Play();
        GetScene().Destroy(burst, BurstLifetime);
    }
    if (_soundsManager) _soundsManager->PopBalls();
    --value;
    // The last ball briefly writes "-0" here, which CheckDone replaces with "0" in the same call.
    if (label) label->SetText("-" + std::to_string(value));
    // Returning here keeps the hide tween that CheckDone has just stored in _labelTween; a restart
    // would replace it with the ordinary bounce.
    if (CheckDone()) return;
    if (label) _labelTween = MathObjectsUtil::RestartLabelScale(_labelTween, label->GetTransform(), _labelOriginalScale);
}

bool ComponentSubtraction::CheckDone() {
    if (value > 0) return false;
    _done = true;
    // OnDestroy removes the listener as well, so a finished gate makes this call twice over its
    // life.
    if (collisionDetector) collisionDetector->RemoveTriggerListener();
    if (label) {
        label->SetText("0");
        _labelTween = MathObjectsUtil::HideLabel(_labelTween, label->GetTransform());
    }
    if (_meshRenderer && _meshRenderer->MaterialCount() > 0) {
        eng::gfx::Material& material = _meshRenderer->GetMaterial(0);
        // Reads the tint first so that only its alpha changes and the panel keeps its hue.
        eng::Color tint = material.GetColor("_TintColor");
        tint.a = DonePanelAlpha;
        material.SetColor("_TintColor", tint);
    }
    return true;
}

void ComponentSubtraction::Update(float) {
    if (label && _multiplierPanel)
        MathObjectsUtil::PlaceLabel(label->GetTransform(), _multiplierPanelPosition, _camPosition,
                                   _camera ? &_camera->GetTransform() : nullptr);
}

}  // namespace game
