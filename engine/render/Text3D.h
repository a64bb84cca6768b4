#pragma once
#include <string>

#include "engine/render/Renderer.h"

namespace eng::gfx {

// A text label in the world, centred on its transform, facing the camera.
class Text3D : public Renderer {
public:
    std::string text;
    float size = 1;  // line height in world units (times the transform's y scale)
    Color color = Color::White();
    bool bold = true;

    template <class B>
    static void Describe(B& b) {
        Renderer::Describe(b);
        b.Field("text", &Text3D::text).Field("size", &Text3D::size).Field("color", &Text3D::color).Field("bold", &Text3D::bold);
    }

    void SetText(std::string t) { text = std::move(t); }
    const std::string& GetText() const { return text; }
};

}  // namespace eng::gfx
