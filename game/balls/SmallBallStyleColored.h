#pragma once
#include <memory>

#include "engine/render/Material.h"
#include "game/balls/SmallBallStyle.h"

namespace game {

// A colour on the shared ball material; with an alternative, each ball takes one of the two at random.
class SmallBallStyleColored final : public SmallBallStyle {
public:
    std::shared_ptr<eng::gfx::Material> colorMaterial;
    std::shared_ptr<eng::gfx::Material> colorMaterialAlternative;  // may be empty

    template <class B>
    static void Describe(B& b) {
        SmallBallStyle::Describe(b);
        b.Field("colorMaterial", &SmallBallStyleColored::colorMaterial)
            .Field("colorMaterialAlternative", &SmallBallStyleColored::colorMaterialAlternative);
    }

    // The alternative when it is set and a uniform draw in [0, 1] exceeds 0.5, else the colour material.
    const eng::gfx::Material* ObtainMaterial() const;

    void Apply(SmallBall& ball, BallTrailComponent* trail) const override;
    eng::Routine BallActivation(SmallBall& ball, BallTrailComponent* trail, eng::Vec3 otherBallPos,
                                float duration) const override;
    eng::Color ObtainColorForEffects() const override;

    // Blend steps of the wake-up: balls waking together share the pictures of the steps between.
    static constexpr float BlendSteps = 20;
};

}  // namespace game
