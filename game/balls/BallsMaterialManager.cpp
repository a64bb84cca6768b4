/*
 * Holds the one registered set of ball looks and writes ball colours into per-renderer parameters.
 * Init makes an instance the registered one, Inst hands it out, and the destructor clears it, so
 * callers must be ready for none. Big-ball looks are chosen by level index alone and thus repeat
 * in a fixed cycle. The static setters need no instance: they copy values into a property block
 * and leave the materials untouched.
 */
#include "game/balls/BallsMaterialManager.h"

#include <stdexcept>

#include "engine/core/Scene.h"
#include "engine/render/PropertyId.h"
#include "engine/render/Renderer.h"
#include "game/data/GameData.h"

namespace game {

namespace {
BallsMaterialManager* g_inst = nullptr;

// The ids with "_I" name the per-renderer parameters written to the block; the others name the
// material properties read from.
struct Ids {
    eng::gfx::PropertyId iLightColor = eng::gfx::PropertyToId("_ILightColor"), iSpecularColor = eng::gfx::PropertyToId("_ISpecularColor"),
                    iShadowColor = eng::gfx::PropertyToId("_IShadowColor"), iGlossiness = eng::gfx::PropertyToId("_IGlossiness"),
                    iLightDir = eng::gfx::PropertyToId("_ILightDir");
    eng::gfx::PropertyId lightColor = eng::gfx::PropertyToId("_LightColor"), specularColor = eng::gfx::PropertyToId("_SpecularColor"),
                    shadowColor = eng::gfx::PropertyToId("_ShadowColor"), glossiness = eng::gfx::PropertyToId("_Glossiness"),
                    curvature = eng::gfx::PropertyToId("_Curvature");
};
const Ids& I() {
    // Resolved on first use and then kept, so the name lookups happen once.
    static const Ids ids;
    return ids;
}
}  // namespace

BallsMaterialManager::~BallsMaterialManager() {
    // An instance that was already replaced must not clear its successor's registration.
    if (g_inst == this) g_inst = nullptr;
}

void BallsMaterialManager::Init() {
    if (g_inst && g_inst != this) {
        BallsMaterialManager* previous = g_inst;
        // Cleared first, so that Inst gives none, not the dying instance, while the old object is
        // torn down.
        g_inst = nullptr;
        previous->GetScene().DestroyImmediate(previous->GetEntity());
    }
    g_inst = this;
}

BallsMaterialManager* BallsMaterialManager::Inst() { return g_inst; }

std::vector<const SmallBallStyle*> BallsMaterialManager::GetSmallBallStyles() const {
    std::vector<const SmallBallStyle*> out;
    for (const auto& style : smallBallStyles)
        if (style) out.push_back(style.Get());
    return out;
}

BigBallMaterial BallsMaterialManager::ObtainBigBallMaterial(int levelIndex) const {
    if (bigBallMaterialGroups.empty()) return {};
    const auto groups = static_cast<int>(bigBallMaterialGroups.size());
    // The double modulo keeps a negative index in range: -1 with 4 groups gives -1, then 3.
    const BallMaterialGroup& group = bigBallMaterialGroups[static_cast<std::size_t>(((levelIndex % groups) + groups) % groups)];
    // A group without variants gives an empty look; BigBall::Start tests the material and then
    // keeps the ball's own.
    if (group.materialVariants.empty()) return {};
    const auto variants = static_cast<int>(group.materialVariants.size());
    return {group.materialVariants[static_cast<std::size_t>(((levelIndex % variants) + variants) % variants)]};
}

BigBallMaterial BallsMaterialManager::ObtainBigBallMaterial() const {
    // Without player data the look is that of level 0.
    return ObtainBigBallMaterial(GameData::HasInst() ? GameData::Inst().GetCurrentLevelIndex() : 0);
}

void BallsMaterialManager::SetPropertiesForRenderer(eng::gfx::Renderer& renderer, const eng::gfx::Material& m,
                                                    BallInstancingVariant instancingVariant) {
    const Ids& id = I();
    eng::gfx::PropertyBlock block;
    switch (instancingVariant) {
        case BallInstancingVariant::Simple:
            block.SetColor(id.iLightColor, m.GetColor(id.lightColor));
            block.SetColor(id.iShadowColor, m.GetColor(id.shadowColor));
            break;
        case BallInstancingVariant::Specular:
            block.SetColor(id.iLightColor, m.GetColor(id.lightColor));
            block.SetColor(id.iSpecularColor, m.GetColor(id.specularColor));
            block.SetColor(id.iShadowColor, m.GetColor(id.shadowColor));
            block.SetFloat(id.iGlossiness, m.GetFloat(id.glossiness));
            break;
        default:
            throw std::out_of_range("instancingVariant");
    }
    eng::Vec4 curvature;
    // The material's "_Curvature" is optional and travels in the light direction parameter;
    // without it, that parameter is left out of the block.
    if (m.TryGetVector(id.curvature, curvature)) block.SetVector(id.iLightDir, curvature);
    renderer.SetPropertyBlock(block);
}

// The block carries no shadow colour, glossiness or light direction, since it is built anew with
// just these two.
void BallsMaterialManager::SetPropertiesForRenderer(eng::gfx::Renderer& renderer, eng::Color lightColor,
                                                    eng::Color specularColor) {
    eng::gfx::PropertyBlock block;
    block.SetColor(I().iLightColor, lightColor);
    block.SetColor(I().iSpecularColor, specularColor);
    renderer.SetPropertyBlock(block);
}

}  // namespace game
