#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng::gfx {
class Camera;
}

namespace game {

// Keeps an orthographic camera's visible width on screens narrower than the design shape.
class OrthoCamExtendWidth : public eng::Component {
public:
    eng::Vec2 defaultResolution{1080, 1920};
    eng::Ref<eng::gfx::Camera> componentCamera;

    template <class B>
    static void Describe(B& b) {
        b.Field("defaultResolution", &OrthoCamExtendWidth::defaultResolution)
            .Field("componentCamera", &OrthoCamExtendWidth::componentCamera);
    }

    void OnCreate() override;
    void Update(float dt) override;
    void Apply();

private:
    float _initialSize = 5.f;
    float _targetAspect = 1080.f / 1920.f;
};

}  // namespace game
