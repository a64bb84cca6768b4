#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Math.h"

namespace eng {

class Engine;

// Owns entities and runs their components' hooks, phase by phase.
class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return _name; }
    // The engine running this scene, or none (a scene made on its own).
    Engine* GetEngine() const { return _engine; }

    // A new empty entity, active unless told otherwise, under the parent (world origin) or at the root.
    Entity& CreateEntity(std::string name, Entity* parent = nullptr);
    // Copies an entity tree (from any scene, active or not) with its components' authored fields.
    // Without placement the copy keeps the original's local placement under the new parent.
    Entity& Instantiate(const Entity& original, Entity* parent = nullptr);
    Entity& Instantiate(const Entity& original, Vec3 position, Quat rotation, Entity* parent = nullptr);
    // Copies several trees as roots at their own world placement in one go: references between them move
    // to the copies. Hooks run tree by tree, in order, once every copy exists (scene files).
    std::vector<Entity*> InstantiateRoots(const std::vector<const Entity*>& originals);

    // Deferred destruction: colliders leave physics now, lookups skip it, memory goes at the sweep.
    void Destroy(Entity& entity, float delaySeconds = 0.f);
    void Destroy(Component& component) { component.GetEntity().RemoveComponent(component); }
    void DestroyImmediate(Entity& entity);

    // First active entity with that name, searched from the roots.
    Entity* Find(std::string_view name) const;
    const std::vector<Entity*>& Roots() const { return _roots; }
    std::size_t EntityCount() const { return _entities.size(); }
    // Moves a root entity into another scene (e.g. the persistent one).
    void MoveRootTo(Entity& root, Scene& target);
    // Hands the subtree's memory to another scene (links are the caller's business).
    void TransferOwnership(Entity& subtreeRoot, Scene& target);

    // Frame phases, driven by the engine.
    void RunStarts();
    void RunPhysicsStep(float fixedDt);
    void RunUpdate(float dt);
    void TickDelayedDestroys(float dt);
    void Sweep();
    // Destroys everything (scene unload).
    void Clear();

    // Internal: lifecycle bookkeeping.
    void ComponentBecameActive(Component& c);
    void ComponentBecameInactive(Component& c);
    void QueueFree(std::unique_ptr<Component> c);

private:
    friend class Entity;
    friend class Transform;
    Entity& NewEntity(std::string name);
    Entity& CloneTree(const Entity& original, Entity* parent, CloneMap& map,
                      std::vector<std::pair<const Component*, Component*>>& pairs);
    void FinishInstantiate(Entity& root, CloneMap& map,
                           std::vector<std::pair<const Component*, Component*>>& pairs);
    void AddRoot(Entity& e);
    void RemoveRoot(Entity& e);
    void MarkDestroyed(Entity& e);
    void FreeEntity(Entity& e);
    void Compact();
    // Runs the hook on every started live component; a hook that throws disables its component.
    template <class Hook>
    void ForEachLive(const char* hookName, Hook hook);

    friend class Engine;
    std::string _name;
    Engine* _engine = nullptr;

    std::vector<std::unique_ptr<Entity>> _entities;
    std::vector<Entity*> _roots;

    struct Live {
        std::map<int, std::vector<Component*>> byOrder;
        bool dirty = false;
    } _live;
    std::vector<Ref<Component>> _pendingStart;
    struct Delayed {
        Ref<Entity> entity;
        float timeLeft;
    };
    std::vector<Delayed> _delayed;
    std::vector<Ref<Entity>> _toSweep;
    std::vector<std::unique_ptr<Component>> _freedComponents;
    int _iterating = 0;
};

}  // namespace eng
