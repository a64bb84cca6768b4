#pragma once
#include <memory>

#include "engine/core/EngineSystem.h"
#include "engine/input/UiRaycaster.h"
#include "engine/ui/UiPainter.h"

struct SDL_Renderer;

namespace eng {
class Entity;
namespace gfx {
class RenderSystem;
}
}  // namespace eng

namespace eng::ui {

// Draws the enabled root canvases and answers pointer raycasts against them.
// Order: root canvases by sort order; inside a canvas, hierarchy order (a parent under its children,
// later siblings on top). Raycasts take the reverse order and stop at the first raycast target that
// contains the point, skipping inactive entities and subtrees whose canvas groups do not block raycasts.
class UiSystem final : public EngineSystem, public input::UiRaycaster {
public:
    UiSystem() = default;
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    int Order() const override { return 100; }

    Entity* RaycastTopmost(Vec2 screenPosition) override;

    // Draws through the render system's overlays after the world (lower orders first) until detached.
    // Detach (or destroy this) before the render system goes.
    void AttachTo(gfx::RenderSystem& render, int overlayOrder = 100);
    void Detach();

    // Draws every canvas into the renderer's output of width x height pixels.
    void Draw(SDL_Renderer* renderer, int width, int height);
    // Frees the textures made so far; call before the renderer goes away.
    void ReleaseRenderResources() { _painter.ReleaseTextures(); }
    UiPainter& Painter() { return _painter; }

private:
    UiPainter _painter;
    gfx::RenderSystem* _render = nullptr;
    int _overlay = 0;
};

}  // namespace eng::ui
