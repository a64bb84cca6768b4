/*
 * Draws a mesh's 2D triangles once into a texture and hands that picture out again while the
 * digest of its content stays the same. Entries are keyed by id: Find returns a picture whose
 * digest matches, Steady tells whether an id repeats the digest last recorded for it, and Make
 * draws the picture or redraws it. Using an entry stamps it with the current frame, and EndFrame
 * drops those unused for too long. The pictures belong to one renderer; Find and Make go through
 * Forget when it changes.
 */
#include "engine/render/MeshPictures.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace eng::gfx {

// Mixes whole 8-byte words, so the split into calls matters: two calls of 4 bytes are not the same
// as one of 8.
void Digest::Add(const void* data, std::size_t bytes) {
    const auto* p = static_cast<const unsigned char*>(data);
    auto mix = [this](std::uint64_t w) {
        _h ^= w + 0x9e3779b97f4a7c15ull + (_h << 6) + (_h >> 2);
        _h *= 0xff51afd7ed558ccdull;
    };
    std::size_t i = 0;
    for (; i + 8 <= bytes; i += 8) {
        std::uint64_t w;
        std::memcpy(&w, p + i, 8);
        mix(w);
    }
    if (i < bytes) {
        std::uint64_t w = 0;
        std::memcpy(&w, p + i, bytes - i);
        // The number of leftover bytes goes into the top byte, so a short tail and the same tail
        // with added zeros do not look alike.
        mix(w ^ (static_cast<std::uint64_t>(bytes - i) << 56));
    }
}

void MeshPictures::Forget(SDL_Renderer* renderer) {
    if (renderer == _renderer) return;
    // The textures are not destroyed here: they belong to the old renderer, which frees its own
    // and may be gone.
    _entries.clear();
    _renderer = renderer;
    _targets = -1;
}

const MeshPictures::Picture* MeshPictures::Find(SDL_Renderer* renderer, std::uint64_t id, std::uint64_t digest) {
    Forget(renderer);
    auto it = _entries.find(id);
    if (it == _entries.end() || !it->second.picture.texture || it->second.pictureDigest != digest) return nullptr;
    it->second.lastUsed = _frame;
    return &it->second.picture;
}

bool MeshPictures::Steady(std::uint64_t id, std::uint64_t digest) {
    Entry& e = _entries[id];
    // A lastUsed of 0 is taken as an entry not seen before, whose digest means nothing yet.
    const bool same = e.lastUsed != 0 && e.lastDigest == digest;
    e.lastDigest = digest;
    e.lastUsed = _frame;
    return same;
}

const MeshPictures::Picture* MeshPictures::Make(SDL_Renderer* renderer, std::uint64_t id, std::uint64_t digest,
                                                std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices,
                                                int width, int height, const std::vector<TextureRun>& runs) {
    Forget(renderer);
    if (_targets < 0) _targets = SDL_RenderTargetSupported(renderer) ? 1 : 0;
    if (_targets == 0 || indices.empty()) return nullptr;
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (int i : indices) {
        const SDL_FPoint& p = vertices[static_cast<std::size_t>(i)].position;
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    // Whole pixels, so the triangles move by whole pixels and rasterise exactly as on screen.
    SDL_Rect rect;
    // Widened by a pixel on each side and clipped to the given size: x from 10.3 to 20.6 gives 9
    // to 22, a width of 13. Triangles well outside leave no positive size, and no picture is made.
    rect.x = std::max(0, static_cast<int>(std::floor(x0)) - 1);
    rect.y = std::max(0, static_cast<int>(std::floor(y0)) - 1);
    const int right = std::min(width, static_cast<int>(std::ceil(x1)) + 1);
    const int bottom = std::min(height, static_cast<int>(std::ceil(y1)) + 1);
    rect.w = right - rect.x;
    rect.h = bottom - rect.y;
    if (rect.w <= 0 || rect.h <= 0) return nullptr;
    Entry& e = _entries[id];
    if (e.picture.texture && (e.picture.rect.w != rect.w || e.picture.rect.h != rect.h)) {
        SDL_DestroyTexture(e.picture.texture);
        e.picture.texture = nullptr;
    }
    if (!e.picture.texture) {
        e.picture.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, rect.w, rect.h);
        if (!e.picture.texture) return nullptr;
        SDL_SetTextureBlendMode(e.picture.texture, SDL_BLENDMODE_BLEND);
    }
    e.picture.rect = rect;
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    if (SDL_SetRenderTarget(renderer, e.picture.texture) != 0) {
        SDL_DestroyTexture(e.picture.texture);
        e.picture.texture = nullptr;
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    // Wipes what a reused texture held, and leaves the pixels outside the triangles transparent.
    SDL_RenderClear(renderer);
    const auto dx = static_cast<float>(rect.x), dy = static_cast<float>(rect.y);
    // Moves the caller's vertices so that the rectangle's corner is the origin; they are moved
    // back after drawing.
    for (SDL_Vertex& v : vertices) v.position.x -= dx, v.position.y -= dy;
    if (runs.empty()) {
        SDL_RenderGeometry(renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                           static_cast<int>(indices.size()));
    }
    for (std::size_t k = 0; k < runs.size(); ++k) {
        const int first = runs[k].firstIndex;
        // A run ends where the next begins, so runs must be in index order: starts at 0 and 30
        // with 90 indices draw 30 and then 60.
        const int end = k + 1 < runs.size() ? runs[k + 1].firstIndex : static_cast<int>(indices.size());
        if (end > first)
            SDL_RenderGeometry(renderer, runs[k].texture, vertices.data(), static_cast<int>(vertices.size()),
                               indices.data() + first, end - first);
    }
    for (SDL_Vertex& v : vertices) v.position.x += dx, v.position.y += dy;
    SDL_SetRenderTarget(renderer, previous);
    e.pictureDigest = digest;
    e.lastDigest = digest;
    e.lastUsed = _frame;
    return &e.picture;
}

void MeshPictures::EndFrame() {
    ++_frame;
    for (auto it = _entries.begin(); it != _entries.end();) {
        // An entry last used in frame 10 survives until the frame number passes 10 + KeepFrames.
        if (_frame > it->second.lastUsed + KeepFrames) {
            if (it->second.picture.texture) SDL_DestroyTexture(it->second.picture.texture);
            it = _entries.erase(it);
        } else {
            ++it;
        }
    }
}

// Needs the renderer still alive. It stays remembered, so pictures can be made again afterwards.
void MeshPictures::Release() {
    for (auto& [id, entry] : _entries)
        if (entry.picture.texture) SDL_DestroyTexture(entry.picture.texture);
    _entries.clear();
}

}  // namespace eng::gfx
