/*
 * Turns the scene's visible renderers into SDL geometry for one frame. Draw sets up the view,
 * paints the background, sorts the renderers by order and depth, and hands each to the method for
 * its kind. These project world points and append to shared vertex and index lists, which hold one
 * texture and blend state at a time and are flushed when either changes. Spheres wait in batches
 * of their own, and unchanged opaque meshes are replaced by cached pictures. There is no depth
 * buffer: what is submitted later covers what came before.
 */
#include "engine/render/SceneDrawer.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shading.h"
#include "engine/render/SkinnedMesh.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Text3D.h"
#include "engine/ui/Sprite.h"
#include "engine/render/TrailRenderer.h"

namespace eng::gfx {
namespace {
// Clamping first keeps the cast in range, and the added half rounds to nearest: 0.5 gives 127.5 +
// 0.5 = 128.
Uint8 ToByte(float v) { return static_cast<Uint8>(mathf::Clamp01(v) * 255.f + 0.5f); }
SDL_Color ToSdl(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }
Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
const PropertyId ColorId = PropertyToId("_Color");
const PropertyId TintId = PropertyToId("_TintColor");

// Tint of line-like renderers: the material's "_Color" (or "_TintColor"), the block's first.
Color Tint(const Renderer& r) {
    Color c = Color::White();
    const PropertyBlock& b = r.GetPropertyBlock();
    if (b.TryGetColor(ColorId, c) || b.TryGetColor(TintId, c)) return c;
    if (const Material* m = r.SharedMaterial(0); m && (m->TryGetColor(ColorId, c) || m->TryGetColor(TintId, c)))
        return c;
    return Color::White();
}
}  // namespace

void SceneDrawer::ReleaseTextures() {
    _sprites.Release();
    _pictures.Release();
    _text.Release();
    _fill.Release();
    _dot.Release();
    for (auto& [id, texture] : _spriteTextures)
        if (texture) SDL_DestroyTexture(texture);
    // TextureOf reuses any non-null entry, so destroyed pointers must not stay in the map. Sprites
    // are uploaded again on their next draw.
    _spriteTextures.clear();
}

// Copies the camera into _view, which the projection helpers read for the rest of the frame. False
// means the aspect or orthographic size is not positive; Draw then paints only a background, and
// CameraToScreen never divides by them. The size is tested for perspective cameras too.
bool SceneDrawer::SetupView(const Camera& camera, int width, int height) {
    const Transform& t = camera.GetTransform();
    _view.position = t.Position();
    Quat rot = t.Rotation();
    _view.inverseRotation = rot.Inverse();
    _view.forward = (rot * Vec3{0, 0, 1}).Normalized();
    _view.orthographic = camera.orthographic;
    // The field of view is vertical, since focal scales y directly and x only after division by
    // the aspect. 90 degrees gives a focal of 1, and 60 degrees about 1.73.
    _view.focal = 1.f / std::tan(camera.fieldOfView * 0.5f * Deg2Rad);
    _view.orthoSize = camera.orthographicSize;
    _view.aspect = camera.Aspect();
    _view.nearClip = camera.nearClip;
    _view.farClip = camera.farClip;
    _view.width = static_cast<float>(width);
    _view.height = static_cast<float>(height);
    return _view.aspect > 0 && _view.orthoSize > 0;
}

// Maps camera space to pixels, with y flipped because screen rows run downwards, and passes z
// through as depth. With focal 1, aspect 2 and an 800x400 view, (1, 1, 2) becomes nx 0.25 and ny
// 0.5, so pixel (500, 100). The perspective branch divides by z, so callers test z against the
// near clip first.
Vec3 SceneDrawer::CameraToScreen(Vec3 c) const {
    float nx, ny;
    if (_view.orthographic) {
        nx = c.x / (_view.orthoSize * _view.aspect);
        ny = c.y / _view.orthoSize;
    } else {
        nx = c.x * _view.focal / (_view.aspect * c.z);
        ny = c.y * _view.focal / c.z;
    }
    return {(nx + 1) * 0.5f * _view.width, (1 - ny) * 0.5f * _view.height, c.z};
}

// Only depth is tested here; a point may land far outside the view sideways, which callers handle
// themselves. On false, screen is left unwritten.
bool SceneDrawer::Project(Vec3 world, Vec3& screen) const {
    Vec3 c = ToCamera(world);
    if (c.z < _view.nearClip || c.z > _view.farClip) return false;
    screen = CameraToScreen(c);
    return true;
}

// Half the view height in pixels over half the visible height in world units at that depth. With
// focal 1, depth 10 and 400 pixels: 200 / 10 = 20 pixels per unit.
float SceneDrawer::PixelsPerUnit(float depth) const {
    float halfHeight = _view.orthographic ? _view.orthoSize : depth / _view.focal;
    return halfHeight > 0 ? _view.height * 0.5f / halfHeight : 0.f;
}

// An orthographic view has parallel sight lines, so the direction is the same for every point; in
// perspective it depends on where the point lies.
Vec3 SceneDrawer::ToEye(Vec3 world) const {
    return _view.orthographic ? -_view.forward : (_view.position - world).Normalized();
}

void SceneDrawer::PushVertex(float x, float y, Color c, float u, float v) {
    SDL_Vertex vx;
    vx.position = {x, y};
    vx.color = ToSdl(c);
    vx.tex_coord = {u, v};
    _vertices.push_back(vx);
}

// Queued triangles share one texture, so a change sends them off first. A texture also switches
// blending on, while nullptr leaves blending as it was; code that needs a certain blend state
// calls UseBlending afterwards.
void SceneDrawer::UseTexture(SDL_Texture* texture) {
    if (texture == _texture) return;
    Flush();
    _texture = texture;
    if (texture) _blend = true;
}

void SceneDrawer::UseBlending(bool blend) {
    if (blend == _blend) return;
    Flush();
    _blend = blend;
}

void SceneDrawer::Flush() {
    if (!_indices.empty()) {
        SDL_SetRenderDrawBlendMode(_renderer, _blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        // Blended geometry without a texture is drawn with the _fill texture; only the unblended
        // kind passes nullptr to SDL.
        SDL_Texture* texture = _texture || !_blend ? _texture : _fill.Get(_renderer);
        SDL_RenderGeometry(_renderer, texture, _vertices.data(), static_cast<int>(_vertices.size()), _indices.data(),
                           static_cast<int>(_indices.size()));
        _stats->triangles += static_cast<int>(_indices.size() / 3);
        _stats->batches++;
    }
    // Cleared even when there were no indices, so vertices left without triangles do not shift the
    // base of the next batch.
    _vertices.clear();
    _indices.clear();
}

void SceneDrawer::DrawBackground(Color bg) {
    // A vertical gradient in bands of solid rectangles (solid fills are the software renderer's fast path).
    Color top{bg.r * 1.35f + 0.03f, bg.g * 1.35f + 0.03f, bg.b * 1.3f + 0.05f, 1};
    Color bottom{bg.r * 0.7f, bg.g * 0.7f, bg.b * 0.75f, 1};
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    const int height = static_cast<int>(_view.height);
    // Bands are about 4 pixels tall up to the cap: a height of 720 gives 180 bands, while above
    // 1024 the count stays at 256 and the bands grow. The lower bound of 1 keeps the divisions
    // below valid for tiny views.
    const int bands = std::clamp(height / 4, 1, 256);
    for (int i = 0; i < bands; ++i) {
        // Each band ends where the formula starts the next, so rounding leaves neither gap nor
        // overlap: height 10 with 2 bands gives 0 to 5 and 5 to 10.
        int y0 = height * i / bands, y1 = height * (i + 1) / bands;
        Color c = Lerp(top, bottom, (static_cast<float>(i) + 0.5f) / static_cast<float>(bands));
        SDL_SetRenderDrawColor(_renderer, ToByte(c.r), ToByte(c.g), ToByte(c.b), 255);
        SDL_Rect band{0, y0, static_cast<int>(_view.width), y1 - y0};
        SDL_RenderFillRect(_renderer, &band);
    }
}

void SceneDrawer::Draw(SDL_Renderer* renderer, int width, int height, RenderStats& stats) {
    _renderer = renderer;
    _stats = &stats;
    _vertices.clear();
    _indices.clear();
    _texture = nullptr;
    _blend = true;
    Camera* camera = Camera::Main();
    // Set before the camera is checked, because DrawBackground reads the size even when there is
    // no camera to set up.
    _view.width = static_cast<float>(width);
    _view.height = static_cast<float>(height);
    if (!camera || !SetupView(*camera, width, height)) {
        DrawBackground(Color{0.11f, 0.13f, 0.2f, 1});
        Flush();
        return;
    }
    DrawBackground(camera->backgroundColor);

    _items.clear();
    for (Renderer* r : Renderer::Visible()) {
        if (!r->IsActiveAndEnabled()) continue;
        // One point stands for the whole renderer, so large or interpenetrating objects are
        // ordered as units, not per triangle.
        float depth = ToCamera(r->SortPoint()).z;
        _items.push_back({r, depth, r->sortingOrder});
    }
    // Lower sorting orders come first, then greater depths: (order 0, depth 5), (1, 30), (0, 12)
    // are drawn as 12, 5, 30. Full ties keep the sequence of Renderer::Visible, which is why the
    // sort must be stable.
    std::stable_sort(_items.begin(), _items.end(), [](const Item& a, const Item& b) {
        if (a.order != b.order) return a.order < b.order;
        return a.depth > b.depth;
    });
    for (const Item& item : _items) {
        Renderer* r = item.renderer;
        // Counted up front, so a renderer that its draw method then culls still counts; only a
        // kind with no branch below is taken back out.
        stats.renderers++;
        // A SkinnedMesh is also a MeshRenderer, so it is tested first. Otherwise it would be drawn
        // without its blend shapes, or even as a sphere picture.
        auto* skinned = dynamic_cast<SkinnedMesh*>(r);
        auto* mesh = skinned ? nullptr : dynamic_cast<MeshRenderer*>(r);
        if (mesh && DrawSprite(*mesh)) continue;
        // Spheres that were queued earlier must reach the target before this renderer adds its
        // triangles, or they would cover it. A run of consecutive spheres skips this and shares
        // batches.
        FlushSprites();
        if (skinned) DrawMesh(*skinned, skinned);
        else if (mesh) DrawMesh(*mesh, nullptr);
        else if (auto* l = dynamic_cast<LineRenderer*>(r)) DrawLine(*l);
        else if (auto* t = dynamic_cast<TrailRenderer*>(r)) DrawTrail(*t);
        else if (auto* p = dynamic_cast<ParticleEffect*>(r)) DrawParticles(*p);
        else if (auto* x = dynamic_cast<Text3D*>(r)) DrawText(*x);
        else if (auto* p = dynamic_cast<SpriteRenderer*>(r)) DrawPicture(*p);
        else stats.renderers--;
    }
    FlushSprites();
    Flush();
    // The caches end their frame only after the last flush, when no queued triangle still refers
    // to one of their textures.
    _sprites.EndFrame();
    _pictures.EndFrame();
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    _text.EndFrame();
}

void SceneDrawer::SetSpherePictures(bool on) {
    _spherePicturesOn = on;
    if (!on) _sprites.Release();
}

void SceneDrawer::SetMeshPictures(bool on) {
    _picturesOn = on;
    if (!on) _pictures.Release();
}

// Hashes what decides the pixels of a mesh, so that an equal digest lets DrawMesh reuse a picture.
// Any new input to projection or shading has to be added here, or an outdated picture would stay
// on screen. The mesh must not be null, and _shadings and _slotTextures must already be filled for
// this renderer.
std::uint64_t SceneDrawer::MeshDigest(const MeshRenderer& r, const SkinnedMesh* skinned) const {
    Digest d;
    // Pictures are made in screen space, so a moved camera or resized view changes the digest of
    // every mesh.
    d.Add(_view.position);
    d.Add(_view.inverseRotation);
    d.Add(_view.orthographic);
    for (float f : {_view.focal, _view.orthoSize, _view.aspect, _view.nearClip, _view.farClip, _view.width, _view.height})
        d.Add(f);
    const Transform& t = r.GetTransform();
    d.Add(t.Position());
    d.Add(t.Rotation());
    d.Add(t.LossyScale());
    d.Add(r.doubleSided);
    const Mesh* mesh = r.SharedMesh();
    d.Add(mesh);
    // The contents are hashed as well as the pointer, so a mesh edited in place is noticed.
    d.AddAll(mesh->vertices);
    d.AddAll(mesh->normals);
    for (int i = 0; i < mesh->SubmeshCount(); ++i) d.AddAll(mesh->Triangles(i));
    d.AddAll(mesh->uv);
    d.AddAll(_slotTextures);
    // Without active shapes the plain mesh vertices are drawn, so shape data has no effect on the
    // result and is left out.
    if (skinned && skinned->HasActiveShapes()) {
        d.AddAll(skinned->blendShapes);
        for (const BlendShape& shape : mesh->blendShapes) {
            d.AddAll(shape.deltaVertices);
            d.AddAll(shape.deltaNormals);
        }
    }
    for (const ShadingInputs& s : _shadings) {
        d.Add(s.lit);
        d.Add(s.light);
        d.Add(s.shadow);
        d.Add(s.specular);
        d.Add(s.glossiness);
        d.Add(s.toLight);
        d.Add(s.pattern);
        d.Add(s.patternColor);
        d.Add(s.patternScale);
    }
    return d.Value();
}

// Queues a quad over the picture's pixel rectangle. White vertices leave its colours unchanged, as
// the shading is already in the picture.
void SceneDrawer::DrawPicture(const MeshPictures::Picture& picture) {
    UseTexture(picture.texture);
    const auto x0 = static_cast<float>(picture.rect.x), y0 = static_cast<float>(picture.rect.y);
    const auto x1 = x0 + static_cast<float>(picture.rect.w), y1 = y0 + static_cast<float>(picture.rect.h);
    const int base = static_cast<int>(_vertices.size());
    const Color white = Color::White();
    PushVertex(x0, y0, white, 0, 0);
    PushVertex(x1, y0, white, 1, 0);
    PushVertex(x1, y1, white, 1, 1);
    PushVertex(x0, y1, white, 0, 1);
    _indices.insert(_indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    _stats->pictures++;
}

// Draws a mesh with shading per vertex. It resolves the material slots, tries to reuse a cached
// picture, and otherwise projects the vertices, culls triangles and shades what is left. The
// result goes into the shared batch or, for a mesh that holds still, into a new picture. The
// skinned argument is null for plain meshes.
void SceneDrawer::DrawMesh(const MeshRenderer& r, const SkinnedMesh* skinned) {
    const Mesh* mesh = r.SharedMesh();
    if (!mesh || mesh->vertices.empty()) return;
    // A renderer without materials still gets one pass, with its shading resolved from a null
    // material.
    const int slots = std::max(1, r.MaterialCount());
    _shadings.clear();
    _slotTextures.clear();
    bool opaque = true, visible = false;
    // Texturing reads uv by vertex index, so a mesh whose uv count differs from its vertex count
    // is drawn untextured.
    const bool hasUv = mesh->uv.size() == mesh->vertices.size();
    for (int slot = 0; slot < slots; ++slot) {
        const Material* material = r.SharedMaterial(slot);
        _shadings.push_back(ShadingInputs::Resolve(material, &r.GetPropertyBlock()));
        _slotTextures.push_back(hasUv && material ? TextureOf(material->MainTexture()) : nullptr);
        opaque = opaque && _shadings.back().light.a >= 0.999f;
        visible = visible || _shadings.back().light.a > 0;
    }
    if (!visible) return;  // fully transparent: nothing to draw
    const bool pictured = _picturesOn && opaque;
    const std::uint64_t id = r.InstanceId();
    std::uint64_t digest = 0;
    // The lookup comes before projection, so an unchanged mesh skips the work on its vertices and
    // costs a digest and a quad.
    if (pictured) {
        digest = MeshDigest(r, skinned);
        if (const MeshPictures::Picture* picture = _pictures.Find(_renderer, id, digest)) {
            DrawPicture(*picture);
            return;
        }
    }
    const std::vector<Vec3>* verts = &mesh->vertices;
    const std::vector<Vec3>* norms = &mesh->normals;
    if (skinned && skinned->HasActiveShapes()) {
        skinned->Blend(_blendVertices, _blendNormals);
        verts = &_blendVertices;
        norms = &_blendNormals;
    }
    const std::size_t n = verts->size();
    const bool hasNormals = norms->size() == n;
    const Transform& t = r.GetTransform();
    const Vec3 pos = t.Position();
    const Quat rot = t.Rotation();
    const Vec3 scale = t.LossyScale();
    // Normals are scaled by the inverse so they stay perpendicular to a stretched surface: with
    // scale (2, 1, 1), the normal (1, 1, 0) becomes (0.5, 1, 0) before normalizing. An axis of
    // scale 0 gives 0 instead of a division by zero.
    const Vec3 invScale{scale.x != 0 ? 1 / scale.x : 0, scale.y != 0 ? 1 / scale.y : 0, scale.z != 0 ? 1 / scale.z : 0};

    // Project every vertex once; shade only those of triangles that survive culling.
    _world.resize(n);
    _screen.resize(n);
    _onScreen.resize(n);
    _used.resize(n);
    // Bounds the coordinates handed to SDL: in an 800 pixel wide view, x must stay within 6400
    // either side of zero. A vertex beyond that, or outside the clip range, drops its triangles
    // whole; they are not cut at the edge.
    const float limitX = _view.width * 8, limitY = _view.height * 8;
    bool anyVisible = false;
    for (std::size_t i = 0; i < n; ++i) {
        Vec3 world = pos + rot * Scale((*verts)[i], scale);
        _world[i] = world;
        Vec3 c = ToCamera(world);
        bool ok = c.z >= _view.nearClip && c.z <= _view.farClip;
        if (ok) {
            _screen[i] = CameraToScreen(c);
            ok = std::fabs(_screen[i].x) < limitX && std::fabs(_screen[i].y) < limitY;
        }
        _onScreen[i] = ok ? 1 : 0;
        anyVisible = anyVisible || ok;
    }
    if (!anyVisible) return;

    // Drawn the same as last frame: this time into a picture of its own (alone in the batch).
    const bool makePicture = pictured && _pictures.Steady(id, digest);
    if (makePicture) {
        UseTexture(nullptr);
        UseBlending(false);
        // Needed even when the two calls above changed nothing and so flushed nothing: the run
        // offsets and the picture must start from empty lists.
        Flush();
    }
    _runs.clear();
    for (int slot = 0; slot < slots; ++slot) {
        // Slots beyond the last submesh draw that submesh again, as extra layers: 3 materials on 2
        // submeshes use submeshes 0, 1, 1.
        const auto& tris = mesh->Triangles(std::min(slot, mesh->SubmeshCount() - 1));
        if (tris.empty()) continue;
        const ShadingInputs& shading = _shadings[static_cast<std::size_t>(slot)];
        SDL_Texture* texture = _slotTextures[static_cast<std::size_t>(slot)];
        if (makePicture) {
            // One picture for every slot: the texture changes between runs of indices, not batches.
            if (_runs.empty() || _runs.back().texture != texture)
                _runs.push_back({texture, static_cast<int>(_indices.size())});
        } else {
            UseTexture(texture);
            UseBlending(texture || shading.light.a < 0.999f);
        }
        _kept.clear();
        // Reset for each slot, as the slots keep different triangles and have their own shading.
        std::fill(_used.begin(), _used.end(), std::uint8_t{0});
        // Ignores an incomplete last triangle: 7 indices are read as 6.
        const std::size_t count = tris.size() - tris.size() % 3;
        for (std::size_t k = 0; k < count; k += 3) {
            int a = tris[k], b = tris[k + 1], c = tris[k + 2];
            if (a < 0 || b < 0 || c < 0 || static_cast<std::size_t>(std::max({a, b, c})) >= n) continue;
            auto ia = static_cast<std::size_t>(a), ib = static_cast<std::size_t>(b), ic = static_cast<std::size_t>(c);
            if (!_onScreen[ia] || !_onScreen[ib] || !_onScreen[ic]) continue;
            const Vec3& pa = _screen[ia];
            const Vec3& pb = _screen[ib];
            const Vec3& pc = _screen[ic];
            // Twice the signed area, with y pointing down: (0,0), (10,0), (0,10) run clockwise on
            // screen and give +100. A triangle seen edge-on gives 0 and is dropped with the back
            // faces, unless the renderer is double sided.
            float cross = (pb.x - pa.x) * (pc.y - pa.y) - (pb.y - pa.y) * (pc.x - pa.x);
            if (cross <= 0 && !r.doubleSided) continue;  // back face (front faces are clockwise on screen)
            // Drops triangles that lie wholly beyond one side of the view; those crossing a border
            // are left to SDL to clip.
            if (std::max({pa.x, pb.x, pc.x}) < 0 || std::min({pa.x, pb.x, pc.x}) > _view.width ||
                std::max({pa.y, pb.y, pc.y}) < 0 || std::min({pa.y, pb.y, pc.y}) > _view.height)
                continue;
            _used[ia] = _used[ib] = _used[ic] = 1;
            _kept.insert(_kept.end(), {a, b, c});
        }
        if (_kept.empty()) continue;
        _colors.resize(n);
        for (std::size_t i = 0; i < n; ++i) {
            // Vertices outside the kept triangles just take the flat light colour, which keeps
            // _colors aligned with the vertex indices without paying for Shade.
            Color c = shading.light;
            if (shading.lit && _used[i]) {
                // Without usable normals the surface is lit as if it faced the camera.
                Vec3 nrm = hasNormals ? (rot * Scale((*norms)[i], invScale)).Normalized() : -_view.forward;
                c = Shade(shading, nrm, ToEye(_world[i]));
            }
            _colors[i] = c;
        }
        // Textured triangles get vertices of their own, because a corner shared by two triangles
        // may need different texture coordinates in each tile.
        if (texture) {
            const auto corner = [&](int i) {
                const auto k = static_cast<std::size_t>(i);
                return TexCorner{_screen[k].x, _screen[k].y, _colors[k], mesh->uv[k].x, mesh->uv[k].y};
            };
            for (std::size_t k = 0; k < _kept.size(); k += 3) PushTiled(corner(_kept[k]), corner(_kept[k + 1]), corner(_kept[k + 2]));
            continue;
        }
        const int base = static_cast<int>(_vertices.size());
        for (int i : _kept) _indices.push_back(base + i);
        // All n vertices are added so that kept indices need only the base offset. Entries of
        // _screen for rejected vertices may be left over from another mesh, but no kept triangle
        // refers to them.
        for (std::size_t i = 0; i < n; ++i) PushVertex(_screen[i].x, _screen[i].y, _colors[i]);
    }
    if (makePicture && !_indices.empty()) {
        const MeshPictures::Picture* picture =
            _pictures.Make(_renderer, id, digest, _vertices, _indices, static_cast<int>(_view.width),
                           static_cast<int>(_view.height), _runs);
        if (picture) {
            // The lists must be emptied before DrawPicture, whose texture change would otherwise
            // flush the mesh's triangles to the target too.
            _vertices.clear();
            _indices.clear();
            DrawPicture(*picture);
        } else {
            FlushRuns();
        }
    }
}

// Fallback when no picture could be made: draws the queued mesh straight to the target, one call
// per run over the same vertices. A run ends where the next begins, so starts 0 and 30 with 48
// indices give 10 and 6 triangles. Runs whose triangles were all culled are empty and skipped.
void SceneDrawer::FlushRuns() {
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    for (std::size_t k = 0; k < _runs.size(); ++k) {
        const int first = _runs[k].firstIndex;
        const int end = k + 1 < _runs.size() ? _runs[k + 1].firstIndex : static_cast<int>(_indices.size());
        if (end <= first) continue;
        SDL_RenderGeometry(_renderer, _runs[k].texture, _vertices.data(), static_cast<int>(_vertices.size()),
                           _indices.data() + first, end - first);
        _stats->triangles += (end - first) / 3;
        _stats->batches++;
    }
    _vertices.clear();
    _indices.clear();
}

SDL_Texture* SceneDrawer::TextureOf(const ui::Sprite* sprite) {
    if (!sprite || !sprite->Surface()) return nullptr;
    // A reference into the map, so the texture made below is stored for later frames. The surface
    // is uploaded once per sprite instance; a failed upload leaves null here and is tried again on
    // the next call.
    SDL_Texture*& texture = _spriteTextures[sprite->InstanceId()];
    if (!texture) {
        texture = SDL_CreateTextureFromSurface(_renderer, sprite->Surface());
        // SDL blends textured geometry by the texture's own mode, not by the draw blend mode that
        // Flush sets.
        if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    return texture;
}

namespace {
// Keeps the part of a polygon where sign · (coordinate − edge) ≥ 0 (the coordinate u, or v).
template <class Corner, std::size_t N>
int ClipPolygon(const std::array<Corner, N>& in, int count, std::array<Corner, N>& out, bool alongU, float edge,
                float sign) {
    // Walks the edges p to q, keeping inside corners and adding a point where an edge crosses.
    // With edge 2 and sign 1, u from 1 to 5 gives sides -1 and 3, so t = 0.25 and the new point
    // has u = 2. The sides differ in sign there, so the divisor is never zero. The input and
    // output arrays must be different.
    int kept = 0;
    const auto side = [&](const Corner& p) { return sign * ((alongU ? p.u : p.v) - edge); };
    for (int i = 0; i < count; ++i) {
        const Corner& p = in[static_cast<std::size_t>(i)];
        const Corner& q = in[static_cast<std::size_t>((i + 1) % count)];
        const float sp = side(p), sq = side(q);
        if (sp >= 0) out[static_cast<std::size_t>(kept++)] = p;
        if ((sp >= 0) != (sq >= 0)) {
            const float t = sp / (sp - sq);
            out[static_cast<std::size_t>(kept++)] = {p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t, Lerp(p.color, q.color, t),
                                                     p.u + (q.u - p.u) * t, p.v + (q.v - p.v) * t};
        }
    }
    return kept;
}
}  // namespace

void SceneDrawer::PushTiled(const TexCorner& a, const TexCorner& b, const TexCorner& c) {
    // Past this many copies on one triangle the texture is stretched once instead (a guard, not a look).
    constexpr float MaxCopies = 4096;
    // Bounds widened to whole numbers, each unit square being one copy of the texture: u from 0.2
    // to 2.5 gives 0 to 3, so three columns.
    const float u0 = std::floor(std::min({a.u, b.u, c.u})), u1 = std::ceil(std::max({a.u, b.u, c.u}));
    const float v0 = std::floor(std::min({a.v, b.v, c.v})), v1 = std::ceil(std::max({a.v, b.v, c.v}));
    const bool tiled = std::max(u1 - u0, 1.f) * std::max(v1 - v0, 1.f) <= MaxCopies;
    // Adds one convex polygon as a triangle fan, 5 corners making 3 triangles. Coordinates become
    // relative to the cell, so u 2.25 in column 2 turns into 0.25; the clamp absorbs rounding at
    // the cell edges.
    const auto emit = [&](const TexCorner* corners, int count, float cu, float cv) {
        const int base = static_cast<int>(_vertices.size());
        for (int i = 0; i < count; ++i) {
            const TexCorner& p = corners[i];
            // Texture rows run top down; UV v runs up.
            const float u = tiled ? mathf::Clamp01(p.u - cu) : mathf::Clamp01((p.u - u0) / std::max(u1 - u0, 1e-6f));
            const float v = tiled ? mathf::Clamp01(p.v - cv) : mathf::Clamp01((p.v - v0) / std::max(v1 - v0, 1e-6f));
            PushVertex(p.x, p.y, p.color, u, 1 - v);
        }
        for (int i = 1; i + 1 < count; ++i) _indices.insert(_indices.end(), {base, base + i, base + i + 1});
    };
    // Ten places are enough: each of the four cuts adds at most one corner to a convex polygon, so
    // a triangle grows to 7 at most.
    const std::array<TexCorner, 10> triangle{a, b, c};
    if (!tiled || (u1 - u0 <= 1 && v1 - v0 <= 1)) {
        emit(triangle.data(), 3, u0, v0);
        return;
    }
    std::array<TexCorner, 10> strip{}, cell{}, scratch{};
    // Cuts the triangle into columns along u, then each column into cells along v, so every piece
    // lies within one copy of the texture. Pieces with fewer than 3 corners have no area and are
    // skipped.
    for (float cu = u0; cu < u1; cu += 1) {
        int n = ClipPolygon(triangle, 3, scratch, true, cu, 1);
        n = ClipPolygon(scratch, n, strip, true, cu + 1, -1);
        if (n < 3) continue;
        for (float cv = v0; cv < v1; cv += 1) {
            int m = ClipPolygon(strip, n, scratch, false, cv, 1);
            m = ClipPolygon(scratch, m, cell, false, cv + 1, -1);
            if (m >= 3) emit(cell.data(), m, cu, cv);
        }
    }
}

// Queues a sphere as a picture quad. True means the renderer is dealt with, which includes being
// out of view or fully transparent; false tells Draw to render it as an ordinary mesh.
bool SceneDrawer::DrawSprite(const MeshRenderer& r) {
    const Mesh* mesh = r.SharedMesh();
    if (!_spherePicturesOn || !mesh || mesh->sphereRadius <= 0 || r.MaterialCount() > 1) return false;
    const Transform& t = r.GetTransform();
    const Vec3 scale = t.LossyScale();
    const float s = std::fabs(scale.x);
    // Only an evenly scaled sphere looks like the cached disc. The tolerance grows with the size,
    // 0.0002 at a scale of 2, and mirrored axes pass because signs are ignored.
    if (std::fabs(std::fabs(scale.y) - s) > 1e-4f * s || std::fabs(std::fabs(scale.z) - s) > 1e-4f * s) return false;
    Vec3 centre;
    if (!Project(t.Position(), centre)) return true;
    const float radius = mesh->sphereRadius * s * PixelsPerUnit(centre.z);
    if (radius < 0.25f || centre.x + radius < 0 || centre.x - radius > _view.width || centre.y + radius < 0 ||
        centre.y - radius > _view.height)
        return true;
    SpriteLook look = SpriteLook::Of(r.SharedMaterial(0), &r.GetPropertyBlock(), _view.inverseRotation.Inverse());
    // Opacity goes on the quad, so a fading ball keeps its picture.
    const float alpha = look.shading.light.a;
    look.shading.light.a = look.shading.shadow.a = 1;
    if (alpha <= 0) return true;
    const Sprite* sprite = _sprites.Sphere(_renderer, look, radius * 2);
    if (!sprite) return false;
    // Spheres that use the same picture share one SDL call. Batches past _spriteBatchesUsed are
    // left from earlier flushes; they are cleared when taken, which keeps their memory for reuse.
    SpriteBatch* batch = nullptr;
    for (std::size_t i = 0; i < _spriteBatchesUsed && !batch; ++i)
        if (_spriteBatches[i].texture == sprite->texture) batch = &_spriteBatches[i];
    if (!batch) {
        if (_spriteBatchesUsed == _spriteBatches.size()) _spriteBatches.emplace_back();
        batch = &_spriteBatches[_spriteBatchesUsed++];
        batch->texture = sprite->texture;
        batch->vertices.clear();
        batch->indices.clear();
    }
    const SDL_Color c = ToSdl({1, 1, 1, alpha});
    const int base = static_cast<int>(batch->vertices.size());
    // A picture within a pixel of the disc's size is drawn unscaled on whole pixels (the software
    // renderer then copies it instead of resampling); bigger steps are scaled to the exact size.
    const auto size = static_cast<float>(sprite->size);
    float x0, y0, x1, y1;
    // A size of 40 for a radius of 19.7 is 0.6 too large and is drawn unscaled; 44 for a radius of
    // 20 is scaled down to 40.
    if (size - radius * 2 <= 1) {
        x0 = std::round(centre.x - size * 0.5f);
        y0 = std::round(centre.y - size * 0.5f);
        x1 = x0 + size;
        y1 = y0 + size;
    } else {
        x0 = centre.x - radius, x1 = centre.x + radius, y0 = centre.y - radius, y1 = centre.y + radius;
    }
    batch->vertices.push_back({{x0, y0}, c, {0, 0}});
    batch->vertices.push_back({{x1, y0}, c, {1, 0}});
    batch->vertices.push_back({{x1, y1}, c, {1, 1}});
    batch->vertices.push_back({{x0, y1}, c, {0, 1}});
    batch->indices.insert(batch->indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    return true;
}

void SceneDrawer::FlushSprites() {
    if (_spriteBatchesUsed == 0) return;
    // Triangles still queued here came before the spheres in draw order, so they go out first.
    Flush();
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    for (std::size_t i = 0; i < _spriteBatchesUsed; ++i) {
        SpriteBatch& b = _spriteBatches[i];
        SDL_RenderGeometry(_renderer, b.texture, b.vertices.data(), static_cast<int>(b.vertices.size()),
                           b.indices.data(), static_cast<int>(b.indices.size()));
        _stats->triangles += static_cast<int>(b.indices.size() / 3);
        _stats->batches++;
        _stats->sprites += static_cast<int>(b.vertices.size() / 4);
    }
    _spriteBatchesUsed = 0;
}

// Turns the points in _strip into a ribbon with two vertices per point, one on each side: 3 points
// give 6 vertices and 4 triangles. Fewer than 2 points left after simplifying draw nothing. The
// caller clears _strip before building the next one.
void SceneDrawer::EmitStrip() {
    SimplifyStrip(_strip);
    const std::size_t n = _strip.size();
    if (n < 2) return;
    UseTexture(nullptr);
    UseBlending(true);
    const int base = static_cast<int>(_vertices.size());
    for (std::size_t i = 0; i < n; ++i) {
        // The direction runs from the previous to the next point, which splits the bend at a
        // corner evenly; the ends use their only neighbour.
        const Vec3& prev = _strip[i == 0 ? 0 : i - 1].screen;
        const Vec3& next = _strip[i + 1 < n ? i + 1 : n - 1].screen;
        Vec2 dir = Vec2{next.x - prev.x, next.y - prev.y}.Normalized();
        // Coinciding neighbours have no direction, so a fixed one keeps the width from collapsing
        // to zero.
        if (dir.LengthSquared() == 0) dir = {1, 0};
        Vec2 side{-dir.y, dir.x};
        const StripPoint& p = _strip[i];
        Vec2 o = side * p.halfWidth;
        PushVertex(p.screen.x + o.x, p.screen.y + o.y, p.color);
        PushVertex(p.screen.x - o.x, p.screen.y - o.y, p.color);
    }
    for (std::size_t i = 0; i + 1 < n; ++i) {
        int a = base + static_cast<int>(2 * i);
        _indices.insert(_indices.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
    }
}

void SceneDrawer::DrawLine(const LineRenderer& r) {
    const int n = r.PositionCount();
    if (n < 2) return;
    Color tint = Tint(r);
    float total = 0;
    // Leaves out the closing segment of a loop, so f reaches 1 at the last point and is held
    // there: a unit square has total 3, and its closing point would give 4 / 3.
    for (int i = 1; i < n; ++i) total += Distance(r.WorldPosition(i), r.WorldPosition(i - 1));
    _strip.clear();
    float run = 0;
    const int count = r.loop ? n + 1 : n;
    for (int k = 0; k < count; ++k) {
        int i = k % n;
        if (k > 0) run += Distance(r.WorldPosition(i), r.WorldPosition((k - 1) % n));
        // If all points coincide, the fraction follows the point number instead; count is at least
        // 2 here, so the divisor is not zero.
        float f = total > 0 ? std::min(run / total, 1.f) : static_cast<float>(k) / static_cast<float>(count - 1);
        Vec3 s;
        if (!Project(r.WorldPosition(i), s)) {
            // A point outside the clip range ends the ribbon, and a new one starts at the next
            // point that can be projected.
            EmitStrip();
            _strip.clear();
            continue;
        }
        float width = mathf::Lerp(r.startWidth, r.endWidth, f) * r.widthMultiplier;
        // The minimum half width of 0.5 keeps distant lines one pixel wide instead of letting them
        // vanish.
        _strip.push_back({s, std::max(width * 0.5f * PixelsPerUnit(s.z), 0.5f), Multiply(r.colorGradient.Evaluate(f), tint)});
    }
    EmitStrip();
}

void SceneDrawer::DrawTrail(const TrailRenderer& r) {
    const auto& points = r.Points();
    // A time of zero or less also stops here because ages are divided by it below.
    if (points.empty() || r.time <= 0) return;
    Color tint = Tint(r);
    _strip.clear();
    auto add = [&](Vec3 world, float age) {
        Vec3 s;
        if (!Project(world, s)) return;
        float f = mathf::Clamp01(age / r.time);  // 0 at the head, 1 at the tail
        float width = mathf::Lerp(r.startWidth, r.endWidth, f) * r.widthMultiplier;
        Color c = Multiply(Lerp(r.startColor, r.endColor, f), tint);
        _strip.push_back({s, std::max(width * 0.5f * PixelsPerUnit(s.z), 0.5f), c});
    };
    for (const auto& p : points) {
        // Emitting here leaves a gap between the finished dash and the new one.
        if (p.startsDash) {
            EmitStrip();
            _strip.clear();
        }
        add(p.position, r.Now() - p.birth);
    }
    // The object's current position closes the ribbon with age 0, so the trail reaches it between
    // recorded points.
    if (r.emitting) add(r.GetTransform().Position(), 0);
    EmitStrip();
}

void SceneDrawer::DrawParticles(const ParticleEffect& r) {
    if (r.Particles().empty()) return;
    SDL_Texture* dot = _dot.Get(_renderer);
    if (!dot) return;
    // One texture serves the whole effect, so its particles go out in a single batch.
    UseTexture(dot);
    Color tint = Tint(r);
    for (const auto& p : r.Particles()) {
        Vec3 s;
        if (!Project(p.position, s)) continue;
        float radius = r.CurrentSize(p) * 0.5f * PixelsPerUnit(s.z);
        if (radius < 0.3f) continue;
        const Color c = Multiply(r.CurrentColor(p), tint);
        const int base = static_cast<int>(_vertices.size());
        PushVertex(s.x - radius, s.y - radius, c, 0, 0);
        PushVertex(s.x + radius, s.y - radius, c, 1, 0);
        PushVertex(s.x + radius, s.y + radius, c, 1, 1);
        PushVertex(s.x - radius, s.y + radius, c, 0, 1);
        _indices.insert(_indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    UseTexture(nullptr);
}

void SceneDrawer::DrawText(const Text3D& r) {
    if (r.text.empty() || r.color.a <= 0) return;
    Vec3 s;
    if (!Project(r.GetTransform().Position(), s)) return;
    float lineHeight = r.size * std::fabs(r.GetTransform().LossyScale().y) * PixelsPerUnit(s.z);
    if (lineHeight < 3) return;
    // Raster sizes in steps of 2 pixels so a label that scales does not make a texture per frame.
    int pixelSize = std::clamp(static_cast<int>(lineHeight / 1.17f / 2 + 0.5f) * 2, 6, 256);
    const TextTextures::Entry* tex = _text.Get(_renderer, r.text, pixelSize, r.bold);
    if (!tex || tex->height <= 0) return;
    UseTexture(tex->texture);
    float h = lineHeight, w = static_cast<float>(tex->width) * lineHeight / static_cast<float>(tex->height);
    auto quad = [&](float x, float y, Color c) {
        const int base = static_cast<int>(_vertices.size());
        PushVertex(x - w / 2, y - h / 2, c, 0, 0);
        PushVertex(x + w / 2, y - h / 2, c, 1, 0);
        PushVertex(x + w / 2, y + h / 2, c, 1, 1);
        PushVertex(x - w / 2, y + h / 2, c, 0, 1);
        _indices.insert(_indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    };
    // The shadow goes first so the text covers it; at a height of 50 it sits 2 pixels right and 3
    // down, and it fades with the text's alpha.
    quad(s.x + h * 0.04f, s.y + h * 0.06f, Color{0, 0, 0, 0.35f * r.color.a});
    quad(s.x, s.y, r.color);
    UseTexture(nullptr);
}

void SceneDrawer::DrawPicture(const SpriteRenderer& r) {
    ui::Sprite* sprite = r.sprite.Get();
    if (!sprite || !sprite->Surface() || sprite->Height() <= 0 || r.color.a <= 0) return;
    Vec3 s;
    if (!Project(r.GetTransform().Position(), s)) return;
    // The size sets the height, scaled by the entity's y axis alone; the width follows from the
    // sprite's proportions, so a 200x100 image is drawn twice as wide as tall.
    const float h = r.size * std::fabs(r.GetTransform().LossyScale().y) * PixelsPerUnit(s.z);
    if (h < 1) return;
    const float w = h * static_cast<float>(sprite->Width()) / static_cast<float>(sprite->Height());
    SDL_Texture* texture = TextureOf(sprite);
    if (!texture) return;
    UseTexture(texture);
    UseBlending(true);
    const int base = static_cast<int>(_vertices.size());
    PushVertex(s.x - w / 2, s.y - h / 2, r.color, 0, 0);
    PushVertex(s.x + w / 2, s.y - h / 2, r.color, 1, 0);
    PushVertex(s.x + w / 2, s.y + h / 2, r.color, 1, 1);
    PushVertex(s.x - w / 2, s.y + h / 2, r.color, 0, 1);
    _indices.insert(_indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    UseTexture(nullptr);
}

}  // namespace eng::gfx
