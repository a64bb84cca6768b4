/*
 * Generates a flat face mesh and its blend shapes from a few sizes. OnCreate finds the SkinnedMesh
 * and hands its mesh to BuildInto, which lays down eyes, mouth and cheeks in that order and then
 * records, for each shape, how far each vertex moves. The first vertex index of each eye and of
 * the mouth is kept, because the shapes address vertices by position in the array. FinishCup later
 * drives the shapes by index.
 */
#include "game/finish/CupFace.h"

#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/SkinnedMesh.h"
#include "game/finish/FinishCup.h"

namespace game {

namespace {
using eng::Vec2;
using eng::Vec3;

// Ring vertices only; with its centre an ellipse takes 19 vertices.
constexpr int EyeRing = 18;
constexpr int MouthPoints = 13;
constexpr float SmileSag = 0.12f, HappySag = 0.38f, HappyWidth = 1.25f;

struct Builder {
    eng::gfx::Mesh& mesh;
    // Grows positions, normals and texture coordinates together so one index fits all three.
    int Add(Vec2 p) {
        mesh.vertices.push_back(Vec3(p, 0));
        mesh.normals.push_back({0, 0, -1});
        mesh.uv.push_back(p);
        return static_cast<int>(mesh.vertices.size()) - 1;
    }
    // A filled ellipse; returns its first vertex (the centre).
    int Ellipse(Vec2 center, Vec2 radii, int submesh) {
        const int c = Add(center);
        for (int i = 0; i < EyeRing; ++i) {
            const float a = 2 * eng::Pi * static_cast<float>(i) / EyeRing;
            Add(center + Vec2{std::cos(a) * radii.x, std::sin(a) * radii.y});
        }
        auto& tris = mesh.MutableTriangles(submesh);
        // A fan around the centre; the modulo closes it, so the last triangle joins c + 18 back to
        // c + 1.
        for (int i = 0; i < EyeRing; ++i) tris.insert(tris.end(), {c, c + 1 + i, c + 1 + (i + 1) % EyeRing});
        return c;
    }
};

// A parabola with its ends at height y and its middle sag lower. Of the 13 points, k = 0 and k =
// 12 give t = -1 and 1, and k = 6 gives t = 0; with y = -0.45 and sag = 0.12 the middle lies at
// -0.57.
Vec2 SmilePoint(int k, float width, float sag, float y) {
    const float t = static_cast<float>(k) / (MouthPoints - 1) * 2.f - 1.f;  // -1..1
    return {t * width * 0.5f, y + sag * (t * t - 1.f)};
}
}  // namespace

void CupFace::BuildInto(eng::gfx::Mesh& mesh) const {
    mesh.Clear();
    mesh.SetSubmeshCount(2);
    Builder b{mesh};
    // The eyes are built at the bottom of their range because the vertical shape only lifts them.
    // With the default sizes they start at 0.15 and reach 0.55 at weight 100, so weight 50 puts
    // them at eyeY, 0.35.
    const Vec2 eyeBase[2] = {{-eyeSpacing, eyeY - lookRange.y}, {eyeSpacing, eyeY - lookRange.y}};
    const int eyes[2] = {b.Ellipse(eyeBase[0], eyeSize, 0), b.Ellipse(eyeBase[1], eyeSize, 0)};
    const int mouth = static_cast<int>(mesh.vertices.size());
    for (int k = 0; k < MouthPoints; ++k) {
        const Vec2 p = SmilePoint(k, mouthWidth, SmileSag, mouthY);
        // Vertices go in pairs, upper edge then lower edge, so point k owns mouth + 2k and mouth +
        // 2k + 1. The strip and the happy shape both rely on this.
        b.Add(p + Vec2{0, lineHalfWidth});
        b.Add(p - Vec2{0, lineHalfWidth});
    }
    auto& tris = mesh.MutableTriangles(0);
    for (int k = 0; k + 1 < MouthPoints; ++k) {
        const int a = mouth + 2 * k;
        tris.insert(tris.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
    }
    const Vec2 cheek{eyeSpacing + 0.35f, mouthY + 0.05f};
    b.Ellipse({-cheek.x, cheek.y}, {0.28f, 0.16f}, 1);
    b.Ellipse({cheek.x, cheek.y}, {0.28f, 0.16f}, 1);
    eng::gfx::MeshBuilder::OrientToNormals(mesh);

    // Counted after the last ellipse so that every delta array is as long as the mesh. Vertices
    // that no shape touches, such as the cheeks, keep zero deltas.
    const std::size_t n = mesh.vertices.size();
    auto shape = [&](const char* name) {
        eng::gfx::BlendShape s;
        s.name = name;
        s.deltaVertices.assign(n, Vec3{});
        return s;
    };
    // Runs to i <= EyeRing to include the centre, which Ellipse adds first.
    auto eachEyeVertex = [&](auto&& f) {
        for (int e = 0; e < 2; ++e)
            for (int i = 0; i <= EyeRing; ++i) f(static_cast<std::size_t>(eyes[e] + i), eyeBase[e]);
    };
    eng::gfx::BlendShape happy = shape("happy"), blink = shape("blink"), bounce = shape("eyeBounce"),
                         vertical = shape("eyeVertical"), toPlusX = shape("eyeToLeft"), toMinusX = shape("eyeToRight");
    for (int k = 0; k < MouthPoints; ++k) {
        // Deltas are offsets from the resting smile, not positions. By default the mouth's ends
        // move out by 0.1125 and its middle drops by 0.26.
        const Vec2 d = SmilePoint(k, mouthWidth * HappyWidth, HappySag, mouthY) - SmilePoint(k, mouthWidth, SmileSag, mouthY);
        happy.deltaVertices[static_cast<std::size_t>(mouth + 2 * k)] = Vec3(d, 0);
        // The lower edge drops further: the smile gets thicker, like an open mouth.
        happy.deltaVertices[static_cast<std::size_t>(mouth + 2 * k + 1)] = Vec3(d + Vec2{0, -lineHalfWidth * 1.5f}, 0);
    }
    eachEyeVertex([&](std::size_t v, Vec2 center) {
        // Height above the eye's centre, so a negative multiple flattens the eye towards its
        // middle: a full blink leaves a tenth of the height, a full happy face 65 percent.
        const float dy = mesh.vertices[v].y - center.y;
        happy.deltaVertices[v] = {0, -dy * 0.35f, 0};
        blink.deltaVertices[v] = {0, -dy * 0.9f, 0};
        bounce.deltaVertices[v] = {0, 0.15f, 0};
        vertical.deltaVertices[v] = {0, 2 * lookRange.y, 0};
        toPlusX.deltaVertices[v] = {lookRange.x, 0, 0};
        toMinusX.deltaVertices[v] = {-lookRange.x, 0, 0};
    });
    mesh.blendShapes.clear();
    mesh.blendShapes.resize(6);
    mesh.blendShapes[FinishCup::HappyIndex] = std::move(happy);
    mesh.blendShapes[FinishCup::BlinkingIndex] = std::move(blink);
    mesh.blendShapes[FinishCup::EyeBounceIndex] = std::move(bounce);
    mesh.blendShapes[FinishCup::EyeVerticalIndex] = std::move(vertical);
    mesh.blendShapes[FinishCup::EyeToLeftIndex] = std::move(toPlusX);
    mesh.blendShapes[FinishCup::EyeToRightIndex] = std::move(toMinusX);
    mesh.RecalculateBounds();
}

void CupFace::OnCreate() {
    auto* face = GetEntity().GetComponent<eng::gfx::SkinnedMesh>();
    if (!face) {
        eng::Log::Error("CupFace on \"" + GetEntity().Name() + "\" needs a SkinnedMesh on the same object");
        return;
    }
    BuildInto(face->GetMesh());
    // A weight that is already set is kept; only zero is replaced by the level gaze.
    if (face->GetBlendShapeWeight(FinishCup::EyeVerticalIndex) == 0) face->SetBlendShapeWeight(FinishCup::EyeVerticalIndex, 50);
}

}  // namespace game
