#pragma once
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/MeshRenderer.h"
#include "engine/routines/Routine.h"

namespace game {


// Turns a 2D polyline into a round tube mesh, optionally tapered at its ends.
class VolumeLineRenderer : public eng::Component {
public:
    eng::Ref<eng::gfx::MeshRenderer> meshRenderer;
    int sidesAmount = 8;
    float radius = 0.25f;

    template <class B>
    static void Describe(B& b) {
        b.Field("meshRenderer", &VolumeLineRenderer::meshRenderer)
            .Field("sidesAmount", &VolumeLineRenderer::sidesAmount)
            .Field("radius", &VolumeLineRenderer::radius);
    }

    // Rebuilds the tube; fewer than two points leave the mesh as it is.
    void UpdateMesh(std::span<const eng::Vec2> points, int roundedPointsAtStart, int roundedPointsAtEnd);
    // Rope form: hides the object when there are no points, else draws through them (local positions).
    void UpdateLoopMesh(std::span<const eng::Vec2> points);
    void Clear();
    void ClearAll();
    void SetRadius(float r) { radius = r; }
    // Fades the material's colours in over 0.5 s.
    void SetFadeShow();
    // After `delay`, flashes "_LightColor" to the colour and back twice, each leg `partDuration` long.
    void FlickColor(eng::Color color, float delay, float partDuration);

    void OnCreate() override;

    const std::vector<eng::Vec3>& Vertices() const { return _tmpVertices; }
    const std::vector<int>& Triangles() const { return _tmpTriangles; }
    const std::vector<eng::Vec2>& Uvs() const { return _tmpUV; }
    // Tube radius at point j of n with the given taper counts.
    float RadiusAt(int j, int n, int roundedPointsAtStart, int roundedPointsAtEnd) const;

private:
    void BuildTube(std::span<const eng::Vec2> points, int rs, int re);
    void ApplyToMesh();
    eng::gfx::Mesh* ObtainMesh();

    eng::gfx::Mesh* _mesh = nullptr;
    eng::gfx::PropertyId _shaderPropColor = eng::gfx::PropertyToId("_LightColor");
    eng::gfx::PropertyId _shaderPropShadowColor = eng::gfx::PropertyToId("_ShadowColor");

    std::vector<eng::Vec2> _tmpPoints;
    std::vector<eng::Vec3> _tmpVertices;
    std::vector<int> _tmpTriangles;
    std::vector<eng::Vec2> _tmpUV;
};

}  // namespace game
