/*
 * Holds the data of a textured look and binds it to field names for loading. Mesh and material
 * shape the ball itself, while the main colour serves what surrounds it.
 */
#pragma once
#include <memory>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "game/balls/BallInstancingVariant.h"
#include "game/balls/SmallBallStyle.h"

namespace game {

// A look with its own material (a patterned surface) and, optionally, its own mesh.
class SmallBallStyleTextured final : public SmallBallStyle {
public:
    std::shared_ptr<eng::gfx::Mesh> mesh;  // may be empty: the default ball mesh
    // When empty, Apply leaves the renderer's material and properties as they were after the
    // reset.
    std::shared_ptr<eng::gfx::Material> textureMaterial;
    // Passed along with the material's properties; Specular unless the data says otherwise.
    BallInstancingVariant instancingVariant = BallInstancingVariant::Specular;
    // Used for the trail, the activation effect and ObtainColorForEffects; it does not tint the
    // material.
    eng::Color mainColor = eng::Color::White();

    template <class B>
    static void Describe(B& b) {
        SmallBallStyle::Describe(b);
        b.Field("mesh", &SmallBallStyleTextured::mesh)
            .Field("textureMaterial", &SmallBallStyleTextured::textureMaterial)
            .Field("instancingVariant", &SmallBallStyleTextured::instancingVariant)
            .Field("mainColor", &SmallBallStyleTextured::mainColor);
    }

    void Apply(SmallBall& ball, BallTrailComponent* trail) const override;
    eng::Routine BallActivation(SmallBall& ball, BallTrailComponent* trail, eng::Vec3 otherBallPos,
                                float duration) const override;
    eng::Color ObtainColorForEffects() const override { return mainColor; }
};

}  // namespace game
