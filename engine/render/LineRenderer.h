#pragma once
#include <vector>

#include "engine/render/Gradient.h"
#include "engine/render/Renderer.h"

namespace eng::gfx {

// A flat strip through points, facing the camera, coloured along its length by a gradient
// (times the material's "_Color" when it has one).
class LineRenderer : public Renderer {
public:
    std::vector<Vec3> positions;
    bool useWorldSpace = true;  // else the points are in the transform's space
    bool loop = false;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    float widthMultiplier = 1;
    Gradient colorGradient;

    template <class B>
    static void Describe(B& b) {
        Renderer::Describe(b);
        b.Field("positions", &LineRenderer::positions)
            .Field("useWorldSpace", &LineRenderer::useWorldSpace)
            .Field("loop", &LineRenderer::loop)
            .Field("startWidth", &LineRenderer::startWidth)
            .Field("endWidth", &LineRenderer::endWidth)
            .Field("widthMultiplier", &LineRenderer::widthMultiplier)
            .Field("colorGradient", &LineRenderer::colorGradient);
    }

    int PositionCount() const { return static_cast<int>(positions.size()); }
    void SetPositionCount(int n) { positions.resize(static_cast<std::size_t>(std::max(n, 0))); }
    void SetPosition(int i, Vec3 p);
    Vec3 GetPosition(int i) const;
    // The point in world space.
    Vec3 WorldPosition(int i) const;

    Vec3 SortPoint() const override;
};

}  // namespace eng::gfx
