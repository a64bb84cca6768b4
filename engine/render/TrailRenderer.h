#pragma once
#include <vector>

#include "engine/render/Renderer.h"

namespace eng::gfx {

// A fading strip behind a moving object: it keeps the positions of the last `time` seconds
// (game time) while emitting, drawn from startColor at the object to endColor at the tail. Switching
// emission off and on again leaves a gap: each stretch of emission is a dash of its own.
class TrailRenderer : public Renderer {
public:
    float time = 0.5f;
    float minVertexDistance = 0.1f;
    float startWidth = 0.5f;
    float endWidth = 0.f;
    float widthMultiplier = 1;
    Color startColor = Color::White();
    Color endColor{1, 1, 1, 0};
    bool emitting = true;

    template <class B>
    static void Describe(B& b) {
        Renderer::Describe(b);
        b.Field("time", &TrailRenderer::time)
            .Field("minVertexDistance", &TrailRenderer::minVertexDistance)
            .Field("startWidth", &TrailRenderer::startWidth)
            .Field("endWidth", &TrailRenderer::endWidth)
            .Field("widthMultiplier", &TrailRenderer::widthMultiplier)
            .Field("startColor", &TrailRenderer::startColor)
            .Field("endColor", &TrailRenderer::endColor)
            .Field("emitting", &TrailRenderer::emitting);
    }

    struct Point {
        Vec3 position;
        float birth;              // game time
        bool startsDash = false;  // emission was off just before: not joined to the point before it
    };
    // Oldest first; the live head (the object's current position) is not stored.
    const std::vector<Point>& Points() const { return _points; }
    void Clear() { _points.clear(); }
    float Now() const { return _now; }

    int ExecutionOrder() const override { return 20000; }  // after gameplay has moved things
    void Update(float dt) override;
    void OnEnable() override;

private:
    std::vector<Point> _points;
    float _now = 0;
    bool _wasEmitting = false;
};

}  // namespace eng::gfx
