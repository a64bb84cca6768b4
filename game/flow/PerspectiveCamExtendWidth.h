#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng::gfx {
class Camera;
}

namespace game {

// Keeps a perspective camera's horizontal view on screens narrower than the design shape, and widens the
// view further where needed so the play area (walls, funnel, cup) stays clear of the HUD at the top and
// the banner at the bottom on every window shape.
class PerspectiveCamExtendWidth : public eng::Component {
public:
    eng::Vec2 defaultResolution{1080, 1920};
    eng::Ref<eng::gfx::Camera> componentCamera;
    float targetFov = 33.f;
    // Half extents of a stage's play area around the view's centre, world units at depth 0; zero: no fit.
    eng::Vec2 playAreaHalfSize{0, 0};
    // Screen height fractions the HUD (top, of the safe area, below its top inset) and the banner
    // (bottom) cover.
    float reservedTop = 0.085f;
    float reservedBottom = 0.085f;

    template <class B>
    static void Describe(B& b) {
        b.Field("defaultResolution", &PerspectiveCamExtendWidth::defaultResolution)
            .Field("componentCamera", &PerspectiveCamExtendWidth::componentCamera)
            .Field("targetFov", &PerspectiveCamExtendWidth::targetFov)
            .Field("playAreaHalfSize", &PerspectiveCamExtendWidth::playAreaHalfSize)
            .Field("reservedTop", &PerspectiveCamExtendWidth::reservedTop)
            .Field("reservedBottom", &PerspectiveCamExtendWidth::reservedBottom);
    }

    void OnCreate() override;
    void Update(float dt) override;
    void Apply();

private:
    float _targetAspect = 1080.f / 1920.f;
};

}  // namespace game
