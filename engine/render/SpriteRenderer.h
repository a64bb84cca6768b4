#pragma once
#include "engine/core/Object.h"
#include "engine/ui/Sprite.h"
#include "engine/render/Renderer.h"


namespace eng::gfx {

// A picture in the world, centred on its transform and facing the camera.
class SpriteRenderer : public Renderer {
public:
    Ref<ui::Sprite> sprite;
    float size = 1;  // height in world units (times the transform's y scale); the width keeps the picture's shape
    Color color = Color::White();

    template <class B>
    static void Describe(B& b) {
        Renderer::Describe(b);
        b.Field("sprite", &SpriteRenderer::sprite).Field("size", &SpriteRenderer::size).Field("color", &SpriteRenderer::color);
    }
};

}  // namespace eng::gfx
