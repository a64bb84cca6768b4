#pragma once
#include <SDL.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/FillTexture.h"
#include "engine/render/MeshPictures.h"
#include "engine/render/ParticleDot.h"
#include "engine/render/ScreenStrip.h"
#include "engine/render/Shading.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/TextTextures.h"

namespace eng::gfx {

class Camera;
class Renderer;
class MeshRenderer;
class SkinnedMesh;
class LineRenderer;
class TrailRenderer;
class ParticleEffect;
class Text3D;
class SpriteRenderer;
struct RenderStats;
}  // namespace eng::gfx

namespace eng::ui {
class Sprite;
}

namespace eng::gfx {

// The SDL back end: projects every visible renderer through the main camera, shades vertices on the
// CPU and submits back-to-front triangle batches with SDL_RenderGeometry; a material's main texture is
// drawn over the mesh's UVs, repeating where they pass 0..1. Spheres are drawn as cached
// pictures (one textured quad each, one geometry call per picture for a run of them); opaque meshes that
// do not change are drawn once into a picture of their own and then blitted (MeshPictures). Buffers live
// between frames.
class SceneDrawer {
public:
    SceneDrawer() = default;
    ~SceneDrawer() = default;  // textures die with their renderer; see ReleaseTextures
    SceneDrawer(const SceneDrawer&) = delete;
    SceneDrawer& operator=(const SceneDrawer&) = delete;

    void Draw(SDL_Renderer* renderer, int width, int height, RenderStats& stats);
    // Fixed pictures of unchanging opaque meshes (on by default; off draws every triangle every frame).
    void SetMeshPictures(bool on);
    // Spheres as cached pictures (on by default; off draws their meshes triangle by triangle).
    void SetSpherePictures(bool on);
    // Textures belong to one SDL renderer; free them while it lives, before the target changes.
    void ReleaseTextures();

private:
    struct View {
        Vec3 position;
        Quat inverseRotation;
        Vec3 forward;
        bool orthographic = false;
        float focal = 1;  // 1 / tan(fov / 2), perspective
        float orthoSize = 5;
        float aspect = 1;
        float nearClip = 0.3f, farClip = 1000;
        float width = 1, height = 1;
    };
    struct Item {
        Renderer* renderer;
        float depth;
        int order;
    };
    // A corner of a textured triangle on screen: position, shaded colour, UV (any range).
    struct TexCorner {
        float x, y;
        Color color;
        float u, v;
    };
    struct SpriteBatch {
        SDL_Texture* texture = nullptr;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
    };

    bool SetupView(const Camera& camera, int width, int height);
    Vec3 ToCamera(Vec3 world) const { return _view.inverseRotation * (world - _view.position); }
    Vec3 CameraToScreen(Vec3 c) const;
    bool Project(Vec3 world, Vec3& screen) const;
    float PixelsPerUnit(float depth) const;
    Vec3 ToEye(Vec3 world) const;

    void DrawBackground(Color color);
    void DrawMesh(const MeshRenderer& r, const SkinnedMesh* skinned);
    // Everything that shapes an opaque mesh's picture: view, pose, mesh data, shading.
    std::uint64_t MeshDigest(const MeshRenderer& r, const SkinnedMesh* skinned) const;
    void DrawPicture(const MeshPictures::Picture& picture);
    // A sphere mesh with a uniform scale and one material becomes a picture; false when it does not qualify.
    bool DrawSprite(const MeshRenderer& r);
    void FlushSprites();
    void DrawLine(const LineRenderer& r);
    void DrawTrail(const TrailRenderer& r);
    void DrawParticles(const ParticleEffect& r);
    void DrawText(const Text3D& r);
    void DrawPicture(const SpriteRenderer& r);
    // The SDL texture of a picture (made once per SDL renderer); nullptr without one.
    SDL_Texture* TextureOf(const ui::Sprite* sprite);
    // A textured triangle whose UVs may run past 0..1: cut at every whole UV line, so each piece draws
    // one copy of the texture (SDL samples only 0..1) and the texture repeats across the triangle.
    void PushTiled(const TexCorner& a, const TexCorner& b, const TexCorner& c);
    // Submits the mesh triangles gathered for a picture that could not be made, run by run.
    void FlushRuns();
    void EmitStrip();
    void PushVertex(float x, float y, Color c, float u = 0, float v = 0);
    void UseTexture(SDL_Texture* texture);
    // Opaque batches skip blending (much faster in the software renderer).
    void UseBlending(bool blend);
    void Flush();

    SDL_Renderer* _renderer = nullptr;
    RenderStats* _stats = nullptr;
    View _view;
    std::vector<Item> _items;
    std::vector<SDL_Vertex> _vertices;
    std::vector<int> _indices;
    SDL_Texture* _texture = nullptr;
    bool _blend = true;
    std::vector<Vec3> _screen;
    std::vector<Vec3> _world;
    std::vector<std::uint8_t> _onScreen, _used;
    std::vector<Vec3> _blendVertices, _blendNormals;
    std::vector<StripPoint> _strip;
    std::vector<ShadingInputs> _shadings;
    std::vector<SDL_Texture*> _slotTextures;
    std::vector<int> _kept;
    std::vector<Color> _colors;
    std::vector<MeshPictures::TextureRun> _runs;
    SpriteCache _sprites;
    MeshPictures _pictures;
    bool _picturesOn = true;
    bool _spherePicturesOn = true;
    std::vector<SpriteBatch> _spriteBatches;
    std::size_t _spriteBatchesUsed = 0;
    TextTextures _text;
    FillTexture _fill;  // blended vertex-coloured batches (trails, lines)
    ParticleDot _dot;
    std::unordered_map<std::uint64_t, SDL_Texture*> _spriteTextures;  // by sprite
};

}  // namespace eng::gfx
