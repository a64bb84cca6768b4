/*
 * Simulates the demo's balls with a small circle-against-segment solver working on its own
 * position and velocity records. AddLine stores collision segments along with the tube it draws,
 * and SpawnBall pairs a drawn entity with a Ball record. PhysicsStep moves the records, resolves
 * contacts through Collide and then copies the results into the transforms. OnCreate has to run
 * before balls or lines are added, because they share the mesh and materials it makes.
 */
#include "app/DemoWorld.h"

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/geometry/Rng.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/TrailRenderer.h"

namespace demo {
using namespace eng;
namespace {
DemoWorld* g_instance = nullptr;

struct BallLook {
    Color light, shadow;
};
const BallLook Looks[] = {
    {{1.0f, 0.33f, 0.38f, 1}, {0.62f, 0.05f, 0.22f, 1}},  // red
    {{0.30f, 0.62f, 1.0f, 1}, {0.10f, 0.18f, 0.62f, 1}},  // blue
    {{0.45f, 0.95f, 0.45f, 1}, {0.05f, 0.50f, 0.25f, 1}}, // green
    {{1.0f, 0.85f, 0.25f, 1}, {0.85f, 0.40f, 0.05f, 1}},  // yellow
    {{0.80f, 0.50f, 1.0f, 1}, {0.38f, 0.15f, 0.65f, 1}},  // purple
    {{1.0f, 0.60f, 0.25f, 1}, {0.78f, 0.22f, 0.08f, 1}},  // orange
    {{0.35f, 0.95f, 0.95f, 1}, {0.05f, 0.45f, 0.60f, 1}}, // cyan
};
// Taken from the table, so a new row joins the colour cycle by itself; the limit of 7 in
// OnAnimationEvent is a separate number.
constexpr int LookCount = static_cast<int>(sizeof(Looks) / sizeof(Looks[0]));
const Vec2 Gravity{0, -20};
}  // namespace

DemoWorld* DemoWorld::Instance() { return g_instance; }

void DemoWorld::OnCreate() {
    g_instance = this;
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

void DemoWorld::OnDestroy() {
    // An instance created later may have taken the pointer over; it must stay set then.
    if (g_instance == this) g_instance = nullptr;
}

// Segments keep the points as given while the tube hangs under this entity, so picture and
// collision agree only while this entity stays at the origin, unturned and unscaled.
void DemoWorld::AddLine(const std::vector<Vec2>& points) {
    Entity& e = GetScene().CreateEntity("Line", &GetEntity());
    e.GetTransform().SetLocalPosition({0, 0, 0});
    auto& r = e.AddComponent<gfx::MeshRenderer>();
    r.SetSharedMaterial(_lineMaterial);
    std::vector<Vec3> pts;
    for (Vec2 p : points) pts.push_back({p, 0});
    gfx::MeshBuilder::Tube(r.GetMesh(), pts, LineRadius, 14);
    // Three points give two segments. Writing i + 1 < size rather than i < size - 1 keeps an empty
    // list from wrapping the unsigned count.
    for (std::size_t i = 0; i + 1 < points.size(); ++i) _segments.push_back({points[i], points[i + 1]});
}

void DemoWorld::SpawnBall(Vec2 at) {
    // The cap counts balls still alive. A refused spawn leaves _spawned alone, so the colour order
    // does not skip.
    if (static_cast<int>(_balls.size()) >= MaxBalls) return;
    const BallLook& look = Looks[_spawned % LookCount];
    ++_spawned;
    Entity& e = GetScene().CreateEntity("Ball", &GetEntity());
    e.GetTransform().SetLocalPosition({at, 0});
    // A small random tilt and drift, from the seeded generator.
    Rng& rng = Rng::Global();
    e.GetTransform().SetLocalEulerAngles({rng.Range(-30.f, 30.f), rng.Range(-30.f, 30.f), 0});
    auto& r = e.AddComponent<gfx::MeshRenderer>();
    r.SetSharedMesh(_ballMesh);
    r.SetSharedMaterial(_ballMaterial);
    // Colours go in a per-ball block because the material is shared: setting them there would
    // recolour every ball.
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
    // Collide plays the burst on the first hard landing.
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
    _balls.push_back({Ref<Entity>(e), at, {rng.Range(-1.f, 1.f), 0}, false});
}

void DemoWorld::OnAnimationEvent(std::string_view name, int /*arg*/) {
    // _spawned also counts balls from direct SpawnBall calls and never goes down. Counts 0 to 6
    // give x from -6 to 6; the fourth ball drops at 0.
    if (name != "Drop" || _spawned >= 7) return;
    // The dropper's frame event: the next ball falls from above the line.
    float x = -6.f + 2.f * static_cast<float>(_spawned);
    SpawnBall({x, 21});
}

void DemoWorld::Collide(Ball& ball) {
    const float reach = BallRadius + LineRadius;
    for (const Segment& s : _segments) {
        Vec2 d = s.b - s.a;
        // Clamping holds the nearest point within the segment, so its ends collide as round caps.
        float t = mathf::Clamp01(Dot(ball.position - s.a, d) / d.LengthSquared());
        Vec2 closest = s.a + d * t;
        Vec2 off = ball.position - closest;
        float dist = off.Length();
        // Contact starts at 0.95 + 0.45 = 1.4. A near-zero distance gives no direction for the
        // normal.
        if (dist >= reach || dist < 1e-6f) continue;
        Vec2 n = off / dist;
        ball.position = closest + n * reach;
        float vn = Dot(ball.velocity, n);
        if (vn < 0) {
            Vec2 tangent = ball.velocity - n * vn;
            // Only motion into the surface bounces. On a flat line with normal (0, 1), velocity
            // (2, -10) has vn = -10 and becomes (1.97, 3.5).
            ball.velocity = tangent * 0.985f - n * vn * 0.35f;
            if (!ball.landed && vn < -3) {
                ball.landed = true;
                if (Entity* e = ball.entity.Get())
                    if (auto* splash = e->GetComponent<gfx::ParticleEffect>()) splash->Play();
            }
        }
    }
    for (float wall : {-11.4f, 11.4f}) {
        // Negative means overlap: at x = 10.6 the right wall gives 11.4 - 10.6 - 0.95 = -0.15, and
        // the ball goes back to 10.45.
        float inside = wall < 0 ? ball.position.x - BallRadius - wall : wall - ball.position.x - BallRadius;
        if (inside < 0) {
            ball.position.x += wall < 0 ? -inside : inside;
            ball.velocity.x = -ball.velocity.x * 0.4f;
        }
    }
}

void DemoWorld::PhysicsStep(float dt) {
    // Shorter moves keep overlaps small: with dt 0.02, a ball at speed 20 travels 0.1 per
    // sub-step.
    constexpr int SubSteps = 4;
    const float h = dt / SubSteps;
    for (int step = 0; step < SubSteps; ++step) {
        for (Ball& b : _balls) {
            b.velocity += Gravity * h;
            b.position += b.velocity * h;
            Collide(b);
        }
        // Balls push each other apart and exchange the approaching part of their velocities.
        for (std::size_t i = 0; i < _balls.size(); ++i)
            for (std::size_t j = i + 1; j < _balls.size(); ++j) {
                Ball& a = _balls[i];
                Ball& c = _balls[j];
                Vec2 off = c.position - a.position;
                float dist = off.Length();
                if (dist >= 2 * BallRadius || dist < 1e-6f) continue;
                Vec2 n = off / dist;
                // Each ball takes half the overlap: at distance 1.7 both move 0.1.
                float push = (2 * BallRadius - dist) * 0.5f;
                a.position -= n * push;
                c.position += n * push;
                float approach = Dot(c.velocity - a.velocity, n);
                if (approach < 0) {
                    // approach is negative, so the impulse points from c towards a. Closing at 5
                    // gives each ball a change of 3, and they part at 1.
                    Vec2 impulse = n * (approach * 0.6f);
                    a.velocity += impulse;
                    c.velocity -= impulse;
                }
            }
    }
    // Balls that fell out of the view go.
    for (std::size_t i = 0; i < _balls.size();) {
        if (_balls[i].position.y < -30) {
            if (Entity* e = _balls[i].entity.Get()) GetScene().Destroy(*e);
            // The next ball slides into slot i, so the index must not advance here.
            _balls.erase(_balls.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (Entity* e = _balls[i].entity.Get()) {
            Transform& t = e->GetTransform();
            // Roll: turn about z by the distance travelled.
            float roll = -_balls[i].velocity.x * dt / BallRadius * Rad2Deg;
            // Multiplying on the left turns the ball about its parent's z axis, whatever its tilt.
            // Moving right at 1.9 for 0.02 s rolls it about -2.3 degrees.
            t.SetLocalPose({_balls[i].position, 0}, Quat::FromZ(roll) * t.LocalRotation());
        }
        ++i;
    }
}

}  // namespace demo
