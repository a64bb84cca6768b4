/*
 * Declares a brick component and the pair of materials that each entry of its material list holds.
 * Describe passes the tunable members to a builder by name, while the tweens, the material handles
 * and the break flags stay private. Other code follows a brick through three read-only queries:
 * broken, flashing, and the flash count.
 */
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "game/session/PlayContext.h"

namespace game {

// Copying a group shares its materials, and each material lives for as long as some shared_ptr
// still holds it.
struct ArkanoidMaterialGroup {
    std::shared_ptr<eng::gfx::Material> simpleMaterial;
    std::shared_ptr<eng::gfx::Material> transparentMaterial;

    template <class B>
    static void Describe(B& b) {
        b.Field("simpleMaterial", &ArkanoidMaterialGroup::simpleMaterial)
            .Field("transparentMaterial", &ArkanoidMaterialGroup::transparentMaterial);
    }
};

// A brick: kicks the balls that hit it, flashes, and breaks after collisionCount hits.
class ArkanoidElement : public eng::Component, public PlayContextUser {
public:
    int collisionCount = 15;
    float force = 15;
    float scaleFrameTime = 0.1f;
    eng::Ref<eng::Entity> elementMesh;
    eng::Ref<eng::Entity> collisionMesh;
    eng::Ref<eng::gfx::Renderer> elementRenderer;
    eng::Ref<eng::gfx::Renderer> collisionRenderer;
    std::vector<ArkanoidMaterialGroup> arkanoidMaterialGroups;
    eng::tw::Ease ease = eng::tw::Ease::OutQuad;
    eng::Ref<eng::gfx::ParticleEffect> explosion;

    template <class B>
    static void Describe(B& b) {
        b.Field("collisionCount", &ArkanoidElement::collisionCount)
            .Field("force", &ArkanoidElement::force)
            .Field("scaleFrameTime", &ArkanoidElement::scaleFrameTime)
            .Field("elementMesh", &ArkanoidElement::elementMesh)
            .Field("collisionMesh", &ArkanoidElement::collisionMesh)
            .Field("elementRenderer", &ArkanoidElement::elementRenderer)
            .Field("collisionRenderer", &ArkanoidElement::collisionRenderer)
            .Field("arkanoidMaterialGroups", &ArkanoidElement::arkanoidMaterialGroups)
            .Field("explosion", &ArkanoidElement::explosion);
    }

    bool IsBroken() const { return isCollisionCountEmpty; }
    // Read from the scale tween alone, so it can turn false while the colour or break tween is
    // still running.
    bool IsFlashing() const { return _scaleTween.IsActive(); }
    int GetFlashCount() const { return _flashCount; }

    void OnCreate() override;
    void OnContactEnter(const eng::phys::Collision& collision) override;
    void OnDestroy() override;

private:
    void Hit();
    void Flash();
    void Break();

    std::shared_ptr<eng::gfx::Material> defaultMaterial;
    // Non-owning, unlike defaultMaterial: something else must keep this material alive while the
    // pointer is in use.
    eng::gfx::Material* fadeMaterial = nullptr;
    eng::Color origColor{1, 1, 1, 1};
    eng::tw::Tween _scaleTween;
    eng::tw::Tween _colorTween;
    eng::tw::Tween _breakTween;
    bool isCollisionCountEmpty = false;
    // Kept apart from isCollisionCountEmpty, so IsBroken does not report this flag.
    bool _destroyPending = false;
    int _flashCount = 0;
};

}  // namespace game
