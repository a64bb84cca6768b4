/*
 * Enters the render classes into a type registry, one RegisterType call for each class.
 */
#include "engine/render/RenderComponents.h"

#include "engine/content/TypeBuilder.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SkinnedMesh.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Text3D.h"
#include "engine/render/TrailRenderer.h"

namespace eng::gfx {

void RegisterRenderComponents(eng::TypeRegistry& registry) {
    // The names are literals, separate from the C++ class names: renaming a class leaves its
    // registered name alone, while editing a literal changes the name the type is registered
    // under. A new render type needs its own call and include here.
    eng::RegisterType<eng::gfx::Animator>(registry, "Animator");
    eng::RegisterType<eng::gfx::Camera>(registry, "Camera");
    eng::RegisterType<eng::gfx::LineRenderer>(registry, "LineRenderer");
    eng::RegisterType<eng::gfx::MeshRenderer>(registry, "MeshRenderer");
    eng::RegisterType<eng::gfx::ParticleEffect>(registry, "ParticleEffect");
    eng::RegisterType<eng::gfx::SkinnedMesh>(registry, "SkinnedMesh");
    eng::RegisterType<eng::gfx::SpriteRenderer>(registry, "SpriteRenderer");
    eng::RegisterType<eng::gfx::Text3D>(registry, "Text3D");
    eng::RegisterType<eng::gfx::TrailRenderer>(registry, "TrailRenderer");
}

}  // namespace eng::gfx
