#pragma once
#include <SDL.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace eng::gfx {

// Fixed pictures of opaque meshes. A renderer whose triangles come out the same two frames running (the
// same digest of mesh, pose, shading and view) is drawn once into a texture of its on-screen bounds, and
// from then on shown as that texture (one blit) until its digest changes. Textures belong to one SDL
// renderer: Release() frees them while it lives; asked with another renderer, the cache forgets the old
// ones (their renderer frees them). Pictures not shown for a while are freed by EndFrame().
class MeshPictures {
public:
    struct Picture {
        SDL_Texture* texture = nullptr;
        SDL_Rect rect{};  // on screen, whole pixels
    };

    MeshPictures() = default;
    ~MeshPictures() = default;  // textures die with their renderer; see Release
    MeshPictures(const MeshPictures&) = delete;
    MeshPictures& operator=(const MeshPictures&) = delete;

    // The picture of renderer `id` when it was made with `digest`; nullptr otherwise.
    const Picture* Find(SDL_Renderer* renderer, std::uint64_t id, std::uint64_t digest);
    // Notes that the renderer drew with `digest` this frame; true when it drew the same last time it was
    // drawn (a picture is worth making).
    bool Steady(std::uint64_t id, std::uint64_t digest);
    // The indices from `firstIndex` up to the next run's draw with `texture` (none: plain colour).
    struct TextureRun {
        SDL_Texture* texture = nullptr;
        int firstIndex = 0;
    };

    // Draws the triangles (screen coordinates, opaque) into a new picture of their bounds clipped to
    // `width` × `height`, each run with its texture (no runs: all untextured); nullptr when the renderer
    // cannot draw into textures or nothing is on screen.
    const Picture* Make(SDL_Renderer* renderer, std::uint64_t id, std::uint64_t digest,
                        std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices, int width, int height,
                        const std::vector<TextureRun>& runs = {});
    void EndFrame();
    void Release();
    std::size_t Count() const { return _entries.size(); }

    // Frames a picture may go unshown before it is freed.
    static constexpr std::uint64_t KeepFrames = 90;

private:
    struct Entry {
        Picture picture;
        std::uint64_t pictureDigest = 0;
        std::uint64_t lastDigest = 0;
        std::uint64_t lastUsed = 0;
    };
    void Forget(SDL_Renderer* renderer);

    std::unordered_map<std::uint64_t, Entry> _entries;
    SDL_Renderer* _renderer = nullptr;
    int _targets = -1;  // whether the renderer draws into textures, once asked
    std::uint64_t _frame = 1;
};

// Word-wise hash for digests of drawing inputs.
class Digest {
public:
    void Add(const void* data, std::size_t bytes);
    template <class T>
    void Add(const T& value) {
        Add(&value, sizeof value);
    }
    template <class T>
    void AddAll(const std::vector<T>& values) {
        Add(values.size());
        if (!values.empty()) Add(values.data(), values.size() * sizeof(T));
    }
    std::uint64_t Value() const { return _h; }

private:
    std::uint64_t _h = 0x9e3779b97f4a7c15ull;
};

}  // namespace eng::gfx
