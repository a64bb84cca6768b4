/*
 * Builds the demo's balls, tube lines and walls as child entities of the one that holds DemoBalls,
 * and removes balls again once they are out of view. Balls share one mesh and one material and get
 * their colours from a property block each. Both the dropper's animation event and outside callers
 * go through SpawnBall, which enforces the limit and records the new body in a list. PhysicsStep
 * shortens that list, which makes room for new balls. OnCreate must have run before a line or ball
 * is added, because it creates the shared mesh and materials.
 */
#include "app/DemoBalls.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/geometry/Rng.h"
#include "engine/physics/Body.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/EdgeCollider.h"
#include "engine/physics/PolygonCollider.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/TrailRenderer.h"

namespace demo {
using namespace eng;
namespace {

struct BallLook {
    Color light, shadow;
};
// The order decides the colour sequence of the balls. LookCount follows from the array, so a
// colour can be added or removed here without touching other code.
const BallLook Looks[] = {
    {{1.0f, 0.33f, 0.38f, 1}, {0.62f, 0.05f, 0.22f, 1}},   // red
    {{0.30f, 0.62f, 1.0f, 1}, {0.10f, 0.18f, 0.62f, 1}},   // blue
    {{0.45f, 0.95f, 0.45f, 1}, {0.05f, 0.50f, 0.25f, 1}},  // green
    {{1.0f, 0.85f, 0.25f, 1}, {0.85f, 0.40f, 0.05f, 1}},   // yellow
    {{0.80f, 0.50f, 1.0f, 1}, {0.38f, 0.15f, 0.65f, 1}},   // purple
    {{1.0f, 0.60f, 0.25f, 1}, {0.78f, 0.22f, 0.08f, 1}},   // orange
    {{0.35f, 0.95f, 0.95f, 1}, {0.05f, 0.45f, 0.60f, 1}},  // cyan
};
constexpr int LookCount = static_cast<int>(sizeof(Looks) / sizeof(Looks[0]));

// Below this impact speed a landing makes no splash.
constexpr float SplashSpeed = 3.f;

// Plays the ball's splash the first time it lands hard on something that is not another ball.
class BallLanding : public Component {
public:
    // Lines and walls are made without a body, so a contact that has no other body still counts as
    // a landing. The contact count is tested first because the speed test reads contact 0.
    void OnContactEnter(const phys::Collision& c) override {
        if (_landed || c.ContactCount() == 0) return;
        if (phys::Body* other = c.GetOtherBody(); other && other->IsDynamic()) return;
        // Only the speed along the contact normal counts, so sliding along a surface does not set
        // off the splash. A relative velocity of (4, 2) against the normal (0, 1) gives 2, which
        // is below 3.
        if (Dot(c.RelativeVelocity(), c.GetContact(0).normal) < SplashSpeed) return;
        // Set before playing and never reset, so later bounces of the same ball stay quiet.
        _landed = true;
        if (auto* splash = GetComponent<gfx::ParticleEffect>()) splash->Play();
    }

private:
    bool _landed = false;
};

// The outline of a tube segment: two half-circle caps of four points each, counter-clockwise.
std::array<Vec2, 8> SegmentOutline(Vec2 a, Vec2 b, float radius) {
    // Needs two different points, since the direction comes from their difference. n is that
    // direction turned a quarter to the left, and the caps are laid out in these two axes.
    Vec2 d = (b - a).Normalized();
    Vec2 n{-d.y, d.x};
    std::array<Vec2, 8> out{};
    for (int i = 0; i < 4; ++i) {
        // The cap at b covers -90, -30, 30 and 90 degrees from the direction, and the one at a
        // covers 90 to 270. For a = (0, 0), b = (2, 0) and radius 0.5 the outline starts at (2,
        // -0.5), reaches (2, 0.5), crosses to (0, 0.5) and ends at (0, -0.5).
        float capB = (-90.f + 60.f * static_cast<float>(i)) * Deg2Rad;
        float capA = (90.f + 60.f * static_cast<float>(i)) * Deg2Rad;
        out[static_cast<std::size_t>(i)] = b + (d * std::cos(capB) + n * std::sin(capB)) * radius;
        out[static_cast<std::size_t>(i + 4)] = a + (d * std::cos(capA) + n * std::sin(capA)) * radius;
    }
    return out;
}

}  // namespace

// Creates what all balls and lines share, so that spawning a ball does not build a mesh or a
// material again.
void DemoBalls::OnCreate() {
    _ballMesh = std::make_shared<gfx::Mesh>();
    gfx::MeshBuilder::Sphere(*_ballMesh, BallRadius, 28, 20);
    _ballMaterial = std::make_shared<gfx::Material>(gfx::ShaderKind::Lit, "Ball");
    _ballMaterial->SetFloat("_Glossiness", 0.6f);
    _lineMaterial = std::make_shared<gfx::Material>(gfx::ShaderKind::Lit, "Line");
    _lineMaterial->SetColor("_LightColor", {0.98f, 0.95f, 0.9f, 1});
    _lineMaterial->SetColor("_ShadowColor", {0.32f, 0.3f, 0.55f, 1});
    _lineMaterial->SetColor("_SpecularColor", {1, 1, 1, 0.8f});
    _lineMaterial->SetFloat("_Glossiness", 0.45f);
}

void DemoBalls::AddLine(const std::vector<Vec2>& points) {
    Entity& e = GetScene().CreateEntity("Line", &GetEntity());
    auto& r = e.AddComponent<gfx::MeshRenderer>();
    r.SetSharedMaterial(_lineMaterial);
    std::vector<Vec3> pts;
    for (Vec2 p : points) pts.push_back({p, 0});
    gfx::MeshBuilder::Tube(r.GetMesh(), pts, LineRadius, 14);
    // One convex piece per segment; neighbouring caps overlap at the bends like the tube does.
    auto& collider = e.AddComponent<phys::PolygonCollider>();
    // The size is converted to int before subtracting, so an empty list gives -1 and then 0
    // instead of wrapping round to a huge count. A single point also makes no segment.
    const int segments = std::max(0, static_cast<int>(points.size()) - 1);
    collider.SetPathCount(segments);
    for (int i = 0; i < segments; ++i) {
        const auto outline = SegmentOutline(points[static_cast<std::size_t>(i)],
                                            points[static_cast<std::size_t>(i) + 1], LineRadius);
        collider.SetPath(i, outline);
    }
}

// Gets a collider but no renderer, which is why it stays invisible.
void DemoBalls::AddWall(Vec2 from, Vec2 to) {
    Entity& e = GetScene().CreateEntity("Wall", &GetEntity());
    const std::array<Vec2, 2> points{from, to};
    e.AddComponent<phys::EdgeCollider>().SetPoints(points);
}

phys::Body* DemoBalls::SpawnBall(Vec2 at) {
    // A refused ball returns before _spawned is raised, so the colour sequence continues without a
    // gap. The count goes down only when PhysicsStep drops entries from the list.
    if (BallCount() >= MaxBalls) return nullptr;
    // With seven looks the colours repeat from the eighth ball on: _spawned = 7 gives index 0
    // again.
    const BallLook& look = Looks[_spawned % LookCount];
    ++_spawned;
    Entity& e = GetScene().CreateEntity("Ball", &GetEntity());
    e.GetTransform().SetLocalPosition({at, 0});

    auto& r = e.AddComponent<gfx::MeshRenderer>();
    r.SetSharedMesh(_ballMesh);
    r.SetSharedMaterial(_ballMaterial);
    // The ball material is shared, so the colours go into a block on this renderer. Setting them
    // on the material would recolour all the balls.
    gfx::PropertyBlock block;
    block.SetColor("_ILightColor", look.light);
    block.SetColor("_IShadowColor", look.shadow);
    block.SetColor("_ISpecularColor", {1, 1, 1, 1});
    block.SetFloat("_IGlossiness", 0.65f);
    r.SetPropertyBlock(block);

    auto& trail = e.AddComponent<gfx::TrailRenderer>();
    trail.time = 0.25f;
    trail.startWidth = BallRadius * 1.3f;
    trail.endWidth = 0;
    trail.startColor = {look.light.r, look.light.g, look.light.b, 0.45f};
    trail.endColor = {look.light.r, look.light.g, look.light.b, 0};
    trail.sortingOrder = -1;

    auto& splash = e.AddComponent<gfx::ParticleEffect>();
    // The effect must not start with the ball; BallLanding plays it at the first hard landing and
    // finds it on the same entity.
    splash.playOnAwake = false;
    splash.duration = 0.1f;
    splash.bursts = {{0, 14}};
    splash.startSpeed = {3, 7};
    splash.startLifetime = {0.35f, 0.6f};
    splash.startSize = {0.25f, 0.5f};
    splash.startColor = {look.light, Color{1, 1, 1, 1}};
    splash.gravityModifier = 0.6f;
    splash.shapeArc = 160;
    splash.sizeOverLifetime = gfx::Curve::Linear(1, 0.2f);
    splash.colorOverLifetime = gfx::Gradient::TwoColors({1, 1, 1, 1}, {1, 1, 1, 0});
    splash.sortingOrder = 1;
    e.AddComponent<BallLanding>();

    auto& body = e.AddComponent<phys::Body>();
    body.SetFriction(0.3f);
    body.SetBounciness(0.35f);
    body.SetAngularDrag(0.2f);
    e.AddComponent<phys::CircleCollider>().SetRadius(BallRadius);
    // A small random drift, from the seeded generator.
    body.SetVelocity({Rng::Global().Range(-1.f, 1.f), 0});
    // The list holds references that can turn null when a ball is destroyed elsewhere, and it is
    // also what BallCount measures.
    _balls.emplace_back(body);
    return &body;
}

void DemoBalls::OnAnimationEvent(std::string_view name, int /*arg*/) {
    // _dropped runs from 0 to 6, which puts the balls at x = -6, -4 and so on up to 6. The clip
    // goes on looping after that, and its further events end here.
    if (name != "Drop" || _dropped >= DropperBalls) return;
    // The dropper's frame event: the next ball falls from above the lines.
    float x = -6.f + 2.f * static_cast<float>(_dropped);
    // Counted whether or not the spawn succeeds, so a drop refused because of MaxBalls is not
    // tried again.
    ++_dropped;
    SpawnBall({x, 21});
}

void DemoBalls::PhysicsStep(float) {
    // Balls that fell out of the view go.
    std::erase_if(_balls, [this](const Ref<phys::Body>& ref) {
        phys::Body* body = ref.Get();
        // The ball is already gone, so only its entry is removed.
        if (!body) return true;
        if (body->Position().y >= FloorOfView) return false;
        // Destroying the entity and dropping the entry happen in the same pass, so a ball is
        // destroyed once and its place is free for the next spawn.
        GetScene().Destroy(body->GetEntity());
        return true;
    });
}

}  // namespace demo
