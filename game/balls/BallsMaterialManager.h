#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "game/balls/BallInstancingVariant.h"
#include "game/balls/BallMaterialGroup.h"
#include "game/balls/SmallBallStyle.h"

namespace eng::gfx {
class Renderer;
}

namespace game {

// The shared ball materials, the style catalogue and the big-ball looks, made by the loader and kept for
// the run. Coloured balls all share the base material and differ only by per-renderer parameters, so
// the renderer draws all balls of one colour from one picture.
class BallsMaterialManager : public eng::Component {
public:
    std::shared_ptr<eng::gfx::Material> inactiveMaterial;
    std::shared_ptr<eng::gfx::Material> smallBallBaseMaterial;
    std::vector<eng::Ref<SmallBallStyle>> smallBallStyles;
    std::vector<BallMaterialGroup> bigBallMaterialGroups;
    std::shared_ptr<eng::gfx::Mesh> smallBallDefaultMesh;
    std::vector<eng::Ref<SmallBallStyle>> debugBallStyles;  // not read by the game

    template <class B>
    static void Describe(B& b) {
        b.Field("inactiveMaterial", &BallsMaterialManager::inactiveMaterial)
            .Field("smallBallBaseMaterial", &BallsMaterialManager::smallBallBaseMaterial)
            .Field("smallBallStyles", &BallsMaterialManager::smallBallStyles)
            .Field("bigBallMaterialGroups", &BallsMaterialManager::bigBallMaterialGroups)
            .Field("smallBallDefaultMesh", &BallsMaterialManager::smallBallDefaultMesh)
            .Field("debugBallStyles", &BallsMaterialManager::debugBallStyles);
    }

    ~BallsMaterialManager() override;

    // Registers this instance; an earlier one's object is destroyed at once.
    void Init();
    // The registered instance, or none.
    static BallsMaterialManager* Inst();

    const std::shared_ptr<eng::gfx::Material>& GetInactiveMaterial() const { return inactiveMaterial; }
    const std::shared_ptr<eng::gfx::Mesh>& GetSmallBallDefaultMesh() const { return smallBallDefaultMesh; }
    const std::shared_ptr<eng::gfx::Material>& GetSmallBallBaseMaterial() const { return smallBallBaseMaterial; }
    std::vector<const SmallBallStyle*> GetSmallBallStyles() const;

    // The big-ball look of a level index: group (index mod groups), variant (index mod variants).
    BigBallMaterial ObtainBigBallMaterial(int levelIndex) const;
    // The same for the current level of the player data.
    BigBallMaterial ObtainBigBallMaterial() const;

    // A fresh parameter block on the renderer from the material's colours; throws std::out_of_range
    // ("instancingVariant") for a variant that does not exist.
    static void SetPropertiesForRenderer(eng::gfx::Renderer& renderer, const eng::gfx::Material& targetMaterial,
                                         BallInstancingVariant instancingVariant);
    // Only the light and specular colours (balls painted black).
    static void SetPropertiesForRenderer(eng::gfx::Renderer& renderer, eng::Color lightColor, eng::Color specularColor);
};

}  // namespace game
