#pragma once
#include <memory>
#include <span>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsTypes.h"

namespace eng {
class Engine;
}

namespace eng::phys {

class World;

// The 2D physics world of an engine (one per engine). The game steps it with Simulate; each call runs
// one solver step, writes body poses back to their transforms and then delivers the contact and trigger
// events of that step to the components of both entities. Transform edits, shape and layer changes and
// new or removed colliders are applied before the next step (or query).
//
// Stay events come once per Simulate call. Exits caused by removal (destroy, disable) are delivered at once,
// while both colliders still exist, even from inside another callback. Exits caused by a layer change, a
// trigger flag change or ignoring are delivered at once too, or right after the current event when the
// change is made from inside a callback. Receivers are the components of the collider's entity and of its
// body's entity (disabled components included, inactive or destroyed entities not).
class Physics2D : public EngineSystem {
public:
    // Added to an engine by its owner (Engine::AddSystem); the components already live in the engine's
    // scenes join the world then.
    Physics2D();
    ~Physics2D() override;
    Physics2D(const Physics2D&) = delete;
    Physics2D& operator=(const Physics2D&) = delete;

    // The world of the running engine, or null.
    static Physics2D* Current();
    static Physics2D& Get();

    void Simulate(float dt);
    // Steps once per fixed tick after the per-step hooks (off by default: the game steps itself).
    bool AutoSimulate() const { return _autoSimulate; }
    void SetAutoSimulate(bool on) { _autoSimulate = on; }

    Vec2 Gravity() const;
    void SetGravity(Vec2 g);
    int VelocityIterations() const;
    int PositionIterations() const;
    void SetVelocityIterations(int n);
    void SetPositionIterations(int n);
    void SetIterations(int velocity, int position) {
        SetVelocityIterations(velocity);
        SetPositionIterations(position);
    }
    std::uint64_t StepCount() const;
    // A hash of every body's position, angle and velocities, bit for bit, in the world's body order:
    // equal hashes mean the same simulation state.
    std::uint64_t StateHash() const;
    // With auto-clear off, forces added between steps act on every step until ClearForces (a caller that
    // runs several steps per tick keeps a continuous force acting through all of them).
    bool AutoClearForces() const;
    void SetAutoClearForces(bool on);
    void ClearForces();
    // Real seconds spent in Simulate so far (solver, pose write-back and event delivery).
    double SimulateSeconds() const { return _simulateSeconds; }
    // Contact and trigger callbacks handed to components so far.
    std::uint64_t CallbackCount() const;

    // Stops (or restarts) contacts and triggers between two colliders; touching pairs exit at once.
    void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
    bool IsIgnoringCollision(const Collider& a, const Collider& b) const;

    // Queries write into `out` and return how many were written (the rest is dropped). Results are in
    // creation order of the colliders; ray hits by distance. A ray starting inside a collider hits it at
    // distance 0 with the normal against the ray.
    int OverlapCircle(Vec2 center, float radius, std::span<Collider*> out, LayerMask mask = AllLayers,
                      bool includeTriggers = true);
    int OverlapCollider(const Collider& collider, std::span<Collider*> out, LayerMask mask = AllLayers,
                        bool includeTriggers = true);
    int OverlapPoint(Vec2 point, std::span<Collider*> out, LayerMask mask = AllLayers,
                     bool includeTriggers = true);
    int Raycast(Vec2 origin, Vec2 direction, float distance, std::span<RaycastHit> out,
                LayerMask mask = Layers::DefaultRaycastLayers(), bool includeTriggers = true);

    // Engine side.
    void AfterPhysicsHooks(float fixedDt) override;
    // Each scene gets a fresh solver when the last one left nothing in it: what the solver remembers of
    // earlier scenes (its proxy ids, free slots and contact order) would change how the next one plays.
    void BetweenScenes() override;
    void OnCollisionMatrixChanged();
    World& GetWorld() { return *_world; }

    void Attached(Engine& engine) override;

private:
    std::unique_ptr<World> _world;
    bool _autoSimulate = false;
    double _simulateSeconds = 0;
    std::uint64_t _earlierSteps = 0, _earlierCallbacks = 0;  // of the worlds before the current one
};

}  // namespace eng::phys
