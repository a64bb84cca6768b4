/*
 * Owns the World and forwards stepping, settings and queries to it, adding the totals and the
 * lifetime handling around it. Components reach the world through Attached, which walks the scenes
 * already present. Between scenes an empty world is swapped for a new one, so whatever must
 * outlive a world is either copied across or added to the totals kept here. A file-level pointer
 * to the last constructed instance serves Current and Get.
 */
#include "engine/physics/Physics2D.h"

#include <box2d/box2d.h>

#include <chrono>
#include <cstring>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/World.h"

namespace eng::phys {
namespace {
Physics2D* g_current = nullptr;

// An inactive or dying entity ends the walk for its whole subtree. Components that are disabled or
// not yet created are passed over, but the children are still visited.
void RegisterTree(World& world, Entity& e) {
    if (!e.ActiveInHierarchy() || e.PendingDestroy()) return;
    for (const auto& comp : e.Components()) {
        Component* c = comp.get();
        if (!c->IsActiveAndEnabled() || !c->Created()) continue;
        if (auto* b = dynamic_cast<Body*>(c)) world.AddBody(*b);
        if (auto* col = dynamic_cast<Collider*>(c)) world.AddCollider(*col);
        if (auto* j = dynamic_cast<Joint*>(c)) world.AddJoint(*j);
    }
    for (Entity* child : e.GetTransform().Children()) RegisterTree(world, *child);
}
}  // namespace

Physics2D::Physics2D() : _world(std::make_unique<World>()) {
    // The table has to be loaded before the world is told about the matrix, or the world would
    // start from an unloaded one.
    if (!Layers::Loaded()) Layers::LoadDefault();
    _world->OnMatrixChanged();
    g_current = this;
}

void Physics2D::Attached(Engine& engine) {
    // Components that went live before the world joined the engine join now.
    for (Scene* scene : {&engine.PersistentScene(), &engine.ActiveScene()})
        for (Entity* root : scene->Roots()) RegisterTree(*_world, *root);
}

Physics2D::~Physics2D() {
    // A newer instance may have taken over the pointer, and destroying this one must not clear it.
    // The pointer goes first, so Current does not return this object while its world is being torn
    // down.
    if (g_current == this) g_current = nullptr;
    _world.reset();
}

Physics2D* Physics2D::Current() {
    return g_current;
}
// Requires a live Physics2D; use Current where there may be none.
Physics2D& Physics2D::Get() {
    return *g_current;
}

void Physics2D::Simulate(float dt) {
    const auto start = std::chrono::steady_clock::now();
    _world->Simulate(dt);
    _simulateSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::uint64_t Physics2D::CallbackCount() const { return _earlierCallbacks + _world->CallbackCount(); }

void Physics2D::BetweenScenes() {
    if (!_world->IsEmpty()) return;  // the persistent scene keeps physics objects: they keep their world
    const b2World& old = _world->Solver();
    // Taken by value because `old` refers into the world that the assignment to _world destroys.
    const b2Vec2 gravity = old.GetGravity();
    const bool autoClear = old.GetAutoClearForces();
    const int velocity = _world->velocityIterations, position = _world->positionIterations;
    // Banks the old totals before the new world begins its own count: 500 steps here and 20 in the
    // next world make StepCount return 520.
    _earlierSteps += _world->Step();
    _earlierCallbacks += _world->CallbackCount();
    auto fresh = std::make_unique<World>();
    // Must run while the old world still exists, so before the move below.
    fresh->ContinueIdsFrom(*_world);
    _world = std::move(fresh);
    _world->Solver().SetGravity(gravity);
    _world->Solver().SetAutoClearForces(autoClear);
    _world->velocityIterations = velocity;
    _world->positionIterations = position;
    // A new world needs the same matrix notice that the constructor gives the first one.
    _world->OnMatrixChanged();
}

void Physics2D::AfterPhysicsHooks(float fixedDt) {
    if (_autoSimulate) Simulate(fixedDt);
}

void Physics2D::OnCollisionMatrixChanged() {
    _world->OnMatrixChanged();
}

bool Physics2D::AutoClearForces() const {
    return _world->Solver().GetAutoClearForces();
}
void Physics2D::SetAutoClearForces(bool on) {
    _world->Solver().SetAutoClearForces(on);
}
void Physics2D::ClearForces() {
    _world->Solver().ClearForces();
}
// Gravity is held by the solver and not here, which is why BetweenScenes has to carry it over.
Vec2 Physics2D::Gravity() const {
    return FromB2(_world->Solver().GetGravity());
}
void Physics2D::SetGravity(Vec2 g) {
    _world->Solver().SetGravity(ToB2(g));
}
int Physics2D::VelocityIterations() const {
    return _world->velocityIterations;
}
int Physics2D::PositionIterations() const {
    return _world->positionIterations;
}
void Physics2D::SetVelocityIterations(int n) {
    // Zero and negative counts become 1, so the solver runs at least one pass.
    _world->velocityIterations = std::max(1, n);
}
void Physics2D::SetPositionIterations(int n) {
    _world->positionIterations = std::max(1, n);
}
std::uint64_t Physics2D::StateHash() const {
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
    // Hashes the raw bits, lowest byte first, so the result does not depend on the machine's byte
    // order. Values that compare equal can still differ here: 0.0 and -0.0 have different bits.
    auto mix = [&hash](float value) {
        std::uint32_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        for (int i = 0; i < 4; ++i) {
            hash ^= (bits >> (8 * i)) & 0xffu;
            hash *= 1099511628211ull;
        }
    };
    // Six floats, or 24 bytes, go in per body. The order of the list matters too, so the same
    // bodies linked in another order give another hash.
    for (const b2Body* body = _world->Solver().GetBodyList(); body; body = body->GetNext()) {
        const b2Vec2 p = body->GetPosition(), v = body->GetLinearVelocity();
        for (float value : {p.x, p.y, body->GetAngle(), v.x, v.y, body->GetAngularVelocity()}) mix(value);
    }
    return hash;
}

std::uint64_t Physics2D::StepCount() const {
    return _earlierSteps + _world->Step();
}

void Physics2D::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    _world->IgnoreCollision(a, b, ignore);
}
bool Physics2D::IsIgnoringCollision(const Collider& a, const Collider& b) const {
    return _world->IsIgnoring(a, b);
}

int Physics2D::OverlapCircle(Vec2 center, float radius, std::span<Collider*> out, LayerMask mask,
                             bool includeTriggers) {
    return _world->OverlapCircle(center, radius, out, mask, includeTriggers);
}
int Physics2D::OverlapCollider(const Collider& collider, std::span<Collider*> out, LayerMask mask,
                               bool includeTriggers) {
    return _world->OverlapCollider(collider, out, mask, includeTriggers);
}
int Physics2D::OverlapPoint(Vec2 point, std::span<Collider*> out, LayerMask mask, bool includeTriggers) {
    return _world->OverlapPoint(point, out, mask, includeTriggers);
}
int Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, std::span<RaycastHit> out, LayerMask mask,
                       bool includeTriggers) {
    return _world->Raycast(origin, direction, distance, out, mask, includeTriggers);
}

}  // namespace eng::phys
