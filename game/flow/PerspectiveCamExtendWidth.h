#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng::gfx {
class Camera;
}

namespace game {

// Keeps a perspective camera's horizontal view on screens narrower than the design shape.
class PerspectiveCamExtendWidth : public eng::Component {
public:
    eng::Vec2 defaultResolution{1080, 1920};
    eng::Ref<eng::gfx::Camera> componentCamera;
    float targetFov = 33.f;

    template <class B>
    static void Describe(B& b) {
        b.Field("defaultResolution", &PerspectiveCamExtendWidth::defaultResolution)
            .Field("componentCamera", &PerspectiveCamExtendWidth::componentCamera)
            .Field("targetFov", &PerspectiveCamExtendWidth::targetFov);
    }

    void OnCreate() override;
    void Update(float dt) override;
    void Apply();

private:
    float _targetAspect = 1080.f / 1920.f;
};

}  // namespace game
