#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"

struct SDL_Renderer;

namespace eng::gfx {

class SceneDrawer;

struct RenderStats {
    int renderers = 0;  // drawn this frame
    int triangles = 0;  // submitted this frame
    int batches = 0;    // geometry calls
    int sprites = 0;    // renderers drawn as cached pictures
    int pictures = 0;   // meshes drawn as their fixed picture
};

// Draws the world through the main camera into an SDL renderer, back to front, then the overlays
// (UI, dialogs) in their order. Without a target it draws nothing (headless).
class RenderSystem : public EngineSystem {
public:
    using Overlay = std::function<void(SDL_Renderer*, int width, int height)>;

    RenderSystem();
    ~RenderSystem() override;

    int Order() const override { return 1000; }
    void Render() override;

    // Not owned. nullptr = draw nothing.
    void SetTarget(SDL_Renderer* renderer);
    SDL_Renderer* Target() const { return _target; }
    // Present after drawing (a window); a software surface needs no present.
    void SetPresent(bool present) { _present = present; }

    // Lower orders draw first. Returns a handle for RemoveOverlay.
    int AddOverlay(int order, Overlay draw);
    void RemoveOverlay(int handle);

    // Draws one frame into the target now (also what Render does).
    void DrawFrame();
    const RenderStats& Stats() const { return _stats; }
    // Unchanging opaque meshes drawn from fixed pictures (on by default).
    void SetMeshPictures(bool on);
    // Spheres (the balls) drawn as cached pictures (on by default; off draws their meshes).
    void SetSpherePictures(bool on);

private:
    struct OverlayEntry {
        int order;
        int handle;
        Overlay draw;
    };
    SDL_Renderer* _target = nullptr;
    bool _present = false;
    std::unique_ptr<SceneDrawer> _drawer;
    std::vector<OverlayEntry> _overlays;
    std::vector<OverlayEntry> _overlayScratch;
    int _nextHandle = 1;
    RenderStats _stats;
};

}  // namespace eng::gfx
