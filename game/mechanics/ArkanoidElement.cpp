/*
 * Runs a block that balls break by hitting it. A ball contact pushes the ball, plays a sound and
 * takes one from collisionCount; Hit then chooses between Flash and Break. OnCreate picks the look
 * and stores origColor, which both of them restore. Break shrinks the block and destroys the
 * entity when the tween completes.
 */
#include "game/mechanics/ArkanoidElement.h"

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/geometry/Rng.h"
#include "engine/physics/Collision.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/ValueTweens.h"
#include "game/balls/BallLayersUtil.h"
#include "game/balls/SmallBall.h"
#include "game/services/SoundsManager.h"

namespace game {

void ArkanoidElement::OnCreate() {
    if (!arkanoidMaterialGroups.empty()) {
        const auto& group = arkanoidMaterialGroups[static_cast<std::size_t>(
            eng::Rng::Global().Range(0, static_cast<int>(arkanoidMaterialGroups.size())))];
        defaultMaterial = group.simpleMaterial;
        if (elementRenderer && group.simpleMaterial) elementRenderer->SetSharedMaterial(group.simpleMaterial);
        if (collisionRenderer && group.transparentMaterial)
            collisionRenderer->SetSharedMaterial(group.transparentMaterial->Instance());
    }
    // Read after the material switch above, so the stored color is that of the chosen group.
    if (collisionRenderer && collisionRenderer->MaterialCount() > 0) {
        fadeMaterial = &collisionRenderer->GetMaterial();
        origColor = fadeMaterial->MainColor();
    }
}

void ArkanoidElement::OnContactEnter(const eng::phys::Collision& collision) {
    eng::Entity& other = collision.GetOtherEntity();
    if (!BallLayersUtil::HasBallLayer(other)) return;
    if (auto* ball = other.GetComponent<SmallBall>()) ball->TemporaryDisableCollisionWithBalls();
    // GetContact(0) needs at least one contact point.
    if (eng::phys::Body* body = collision.GetOtherBody(); body && collision.ContactCount() > 0)
        body->AddForce(-collision.GetContact(0).normal * force, eng::phys::ForceMode::Impulse);
    if (SoundsManager* sounds = SoundsManager::Find(Context(), GetScene())) sounds->PlayArcanoid();
    Hit();
}

void ArkanoidElement::Hit() {
    --collisionCount;
    // From a count of 3, two hits flash and the third breaks. Hits during the break also go to
    // Flash, which ignores them, so Break doesn't run twice.
    if (collisionCount > 0 || _destroyPending) {
        Flash();
        return;
    }
    Break();
}

void ArkanoidElement::Flash() {
    // A running flash isn't restarted, or the outline would grow from its half-grown scale. The
    // hit has been counted all the same.
    if (_scaleTween.IsActive() || isCollisionCountEmpty) return;
    ++_flashCount;
    if (fadeMaterial) {
        eng::gfx::Material* material = fadeMaterial;
        const eng::Color from = origColor;
        _colorTween = eng::tw::Value<float>(from.a, 0.f, scaleFrameTime, [material, from](float a) {
                          material->SetMainColor({from.r, from.g, from.b, a});
                      }).SetEase(ease).SetLink(GetEntity());
    }
    if (collisionMesh) {
        eng::Transform& outline = collisionMesh->GetTransform();
        const eng::Vec3 s = outline.LocalScale();
        // Completion sets the scale to 1, so the outline has to be authored at that scale.
        _scaleTween = eng::tw::Scale(outline, {s.x * 1.4f, s.y * 1.8f, s.z * 1.4f}, scaleFrameTime);
    } else {
        // An empty tween stands in as the timer: it marks the flash as running and still triggers
        // the color reset.
        _scaleTween = eng::tw::Value<float>(0.f, 1.f, scaleFrameTime, [](float) {});
    }
    _scaleTween.SetLink(GetEntity()).OnComplete([this] {
        if (fadeMaterial) fadeMaterial->SetMainColor(origColor);
        if (collisionMesh) collisionMesh->GetTransform().SetLocalScale({1, 1, 1});
        _colorTween = {};
        _scaleTween = {};
    });
}

void ArkanoidElement::Break() {
    _destroyPending = true;
    if (explosion) {
        explosion->startColor.min = origColor;
        explosion->startColor.max = origColor;
        // Detached first, or the effect would be destroyed along with the block.
        explosion->GetTransform().SetParent(nullptr, true);
        explosion->GetEntity().SetActive(true);
        explosion->Play();
    }
    isCollisionCountEmpty = true;
    // The flash tweens must stop before the color is put back, or they would go on writing it.
    _scaleTween.Kill();
    _colorTween.Kill();
    if (fadeMaterial) fadeMaterial->SetMainColor(origColor);
    eng::Entity* self = &GetEntity();
    if (elementMesh)
        _breakTween = eng::tw::Scale(elementMesh->GetTransform(), 0.f, 0.1f);
    else
        _breakTween = eng::tw::Value<float>(0.f, 1.f, 0.1f, [](float) {});
    _breakTween.SetLink(GetEntity()).OnComplete([self] { self->GetScene().Destroy(*self); });
}

// The flash callback captures this, so no tween may outlive the element.
void ArkanoidElement::OnDestroy() {
    _scaleTween.Kill();
    _colorTween.Kill();
    _breakTween.Kill();
}

}  // namespace game
