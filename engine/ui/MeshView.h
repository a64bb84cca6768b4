#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Graphic.h"

namespace eng::gfx {
class MeshRenderer;
}

namespace eng::ui {

// Draws the mesh renderers of its subtree inside a UI rectangle: a model placed under a screen. Local
// units below the view are canvas units; the view looks at the model from +z (the model's -z side is
// its back), lit as the world lights its meshes. The renderers it draws are switched off for the world
// camera when it first meets them. Triangles are sorted far to near; nothing is culled.
class MeshView : public Graphic {
public:
    MeshView() { raycastTarget = false; }

    void Draw(UiPainter& painter, const Affine2D& toScreen, const UiRect& rect, float groupAlpha) override;

    // The renderers drawn last time, in subtree order.
    const std::vector<gfx::MeshRenderer*>& DrawnRenderers() const { return _drawn; }

private:
    struct Triangle {
        Vec2 points[3];
        Color colors[3];
        float depth;
    };
    void Collect(const Entity& e, const Vec3& position, const Quat& rotation, const Vec3& scale, bool self);
    void AddRenderer(gfx::MeshRenderer& r, const Vec3& position, const Quat& rotation, const Vec3& scale);

    std::vector<gfx::MeshRenderer*> _drawn;
    std::vector<Triangle> _triangles;
    std::vector<Vec3> _vertices, _normals;
    std::vector<Vec2> _screen;
    std::vector<Color> _colors;
    Affine2D _toScreen;
    Vec2 _centre;
    float _alpha = 1;
};

}  // namespace eng::ui
