/*
 * Runs one frame on the SDL target: it reads the output size, resets the statistics, lets the
 * SceneDrawer draw the world, then calls the overlays on top and presents if asked. A missing
 * target or an empty output size skips the whole frame, so Stats then keeps its earlier values.
 */
#include "engine/render/RenderSystem.h"

#include <SDL.h>

#include <algorithm>

#include "engine/render/SceneDrawer.h"
#include "engine/render/Screen.h"

namespace eng::gfx {

RenderSystem::RenderSystem() : _drawer(std::make_unique<SceneDrawer>()) {}
RenderSystem::~RenderSystem() = default;

void RenderSystem::SetTarget(SDL_Renderer* renderer) {
    // SDL textures belong to the renderer that made them, so the cached ones go before the target
    // changes. The old renderer must still exist at this point.
    if (renderer != _target) _drawer->ReleaseTextures();
    _target = renderer;
}

void RenderSystem::SetMeshPictures(bool on) { _drawer->SetMeshPictures(on); }
void RenderSystem::SetSpherePictures(bool on) { _drawer->SetSpherePictures(on); }

int RenderSystem::AddOverlay(int order, Overlay draw) {
    int handle = _nextHandle++;
    _overlays.push_back({order, handle, std::move(draw)});
    // The stable sort leaves overlays of equal order in the sequence they were added.
    std::stable_sort(_overlays.begin(), _overlays.end(),
                     [](const OverlayEntry& a, const OverlayEntry& b) { return a.order < b.order; });
    return handle;
}

void RenderSystem::RemoveOverlay(int handle) {
    _overlays.erase(std::remove_if(_overlays.begin(), _overlays.end(),
                                   [handle](const OverlayEntry& o) { return o.handle == handle; }),
                    _overlays.end());
}

void RenderSystem::Render() {
    if (_target) DrawFrame();
}

void RenderSystem::DrawFrame() {
    if (!_target) return;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_target, &w, &h);
    if (w <= 0 || h <= 0) return;
    Screen::SetSize(w, h);
    _stats = {};
    _drawer->Draw(_target, w, h, _stats);
    // Overlays may add or remove overlays while drawing: walk a copy.
    _overlayScratch.assign(_overlays.begin(), _overlays.end());
    for (auto& o : _overlayScratch) {
        SDL_SetRenderDrawBlendMode(_target, SDL_BLENDMODE_BLEND);
        o.draw(_target, w, h);
    }
    if (_present) SDL_RenderPresent(_target);
}

}  // namespace eng::gfx
