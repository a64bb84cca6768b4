#pragma once
#include "engine/core/Entity.h"
#include "game/balls/SmallBallStyle.h"

namespace game {

// A look made of a whole visual object worn by the ball in place of its own picture.
class SmallBallStyleTemplated final : public SmallBallStyle {
public:
    eng::Ref<eng::Entity> template_;
    eng::Color mainColor = eng::Color::White();

    template <class B>
    static void Describe(B& b) {
        SmallBallStyle::Describe(b);
        b.Field("template", &SmallBallStyleTemplated::template_).Field("mainColor", &SmallBallStyleTemplated::mainColor);
    }

    void Apply(SmallBall& ball, BallTrailComponent* trail) const override;
    eng::Routine BallActivation(SmallBall& ball, BallTrailComponent* trail, eng::Vec3 otherBallPos,
                                float duration) const override;
    eng::Color ObtainColorForEffects() const override { return mainColor; }
};

}  // namespace game
