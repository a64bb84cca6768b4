/*
 * Keeps entities in a flat owning list, while roots and children are plain pointers that form the
 * tree over it. Creation links or copies entities first and activates them last. Components that
 * become active enter lists sorted by execution order, which the frame phases walk after running
 * outstanding Start hooks. Destroy only marks a tree and queues it; Sweep later runs the teardown
 * hooks and frees the memory. Leaving a live list just nulls the slot, so walks keep their indices
 * until Compact closes the gaps at the end of Sweep.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Assert.h"
#include "engine/core/CloneMap.h"
#include "engine/core/HookGuard.h"
#include "engine/core/Log.h"
#include "engine/routines/Routines.h"

namespace eng {

Scene::Scene(std::string name) : _name(std::move(name)) {}

// Teardown hooks run from here, while the members they reach through the scene still exist.
Scene::~Scene() { Clear(); }

Entity& Scene::NewEntity(std::string name) {
    auto e = std::make_unique<Entity>(*this, std::move(name));
    Entity& ref = *e;
    // The size before the push is the new entity's slot. Removal uses this index instead of a
    // search, so whoever moves an entity within the list must update it.
    ref._sceneIndex = _entities.size();
    _entities.push_back(std::move(e));
    return ref;
}

void Scene::AddRoot(Entity& e) { _roots.push_back(&e); }

void Scene::RemoveRoot(Entity& e) { _roots.erase(std::remove(_roots.begin(), _roots.end(), &e), _roots.end()); }

Entity& Scene::CreateEntity(std::string name, Entity* parent) {
    Entity& e = NewEntity(std::move(name));
    if (parent) {
        e._parent = parent;
        parent->_transform._children.push_back(&e);
        e.UpdateActiveInHierarchy(parent->_activeInHierarchy);
    } else {
        AddRoot(e);
        e.UpdateActiveInHierarchy(true);
    }
    return e;
}

// Copies parent before children but activates nothing, so no enable hook sees a half-built tree.
// With a null parent the copy stays unlinked and the caller must add it to the roots. The map and
// the pairs collect what RemapReferences needs once all copies exist.
Entity& Scene::CloneTree(const Entity& original, Entity* parent, CloneMap& map,
                         std::vector<std::pair<const Component*, Component*>>& pairs) {
    Entity& copy = NewEntity(original._name);
    map.Add(&original, &copy);
    copy._tag = original._tag;
    copy._layer = original._layer;
    copy._activeSelf = original._activeSelf;
    copy._transform._localPosition = original._transform._localPosition;
    copy._transform._localRotation = original._transform._localRotation;
    copy._transform._localScale = original._transform._localScale;
    if (parent) {
        copy._parent = parent;
        parent->_transform._children.push_back(&copy);
    }
    for (const auto& c : original._components) {
        if (c->_removed) continue;
        std::unique_ptr<Component> cc = c->Clone();
        // A component whose Clone gives null is left out of the copy.
        if (!cc) continue;
        cc->_entity = &copy;
        map.Add(c.get(), cc.get());
        pairs.emplace_back(c.get(), cc.get());
        copy._components.push_back(std::move(cc));
    }
    for (Entity* child : original._transform._children)
        if (!child->PendingDestroy()) CloneTree(*child, &copy, map, pairs);
    return copy;
}

// References are remapped before activation, so hooks already see the copies and not the
// originals. The stamps are raised here because the cloning code writes the transform fields
// directly, without the setters.
void Scene::FinishInstantiate(Entity& root, CloneMap& map,
                              std::vector<std::pair<const Component*, Component*>>& pairs) {
    for (auto& [orig, copy] : pairs) copy->RemapReferences(map);
    root._transform.MarkScaleChanged();
    root.UpdateActiveInHierarchy(root._parent ? root._parent->_activeInHierarchy : true);
}

Entity& Scene::Instantiate(const Entity& original, Entity* parent) {
    CloneMap map;
    std::vector<std::pair<const Component*, Component*>> pairs;
    Entity& root = CloneTree(original, parent, map, pairs);
    if (!parent) {
        AddRoot(root);
        // A root has no parent to add its placement, so the original's world pose becomes the
        // local one. An original at x = 1 under an unrotated, unscaled parent at x = 10 gives a
        // root at x = 11. The local scale stays as copied.
        root._transform._localPosition = original._transform.Position();
        root._transform._localRotation = original._transform.Rotation();
    }
    FinishInstantiate(root, map, pairs);
    return root;
}

Entity& Scene::Instantiate(const Entity& original, Vec3 position, Quat rotation, Entity* parent) {
    CloneMap map;
    std::vector<std::pair<const Component*, Component*>> pairs;
    Entity& root = CloneTree(original, parent, map, pairs);
    if (!parent) AddRoot(root);
    const Transform* p = root._transform.Parent();
    // The requested pose is in world space and is turned into the parent's space: x = 12 under a
    // plain parent at x = 10 is stored as 2.
    root._transform._localPosition = p ? p->InverseTransformPoint(position) : position;
    root._transform._localRotation = p ? (p->Rotation().Inverse() * rotation).Normalized() : rotation;
    FinishInstantiate(root, map, pairs);
    return root;
}

// All trees share one map, so the remap has to wait until the last tree is copied. The result can
// be shorter than the input, because copies destroyed by earlier hooks are left out.
std::vector<Entity*> Scene::InstantiateRoots(const std::vector<const Entity*>& originals) {
    CloneMap map;
    std::vector<std::pair<const Component*, Component*>> pairs;
    // Weak handles, since activating one tree can free the copy of another before its turn.
    std::vector<Ref<Entity>> roots;
    for (const Entity* original : originals) {
        Entity& root = CloneTree(*original, nullptr, map, pairs);
        AddRoot(root);
        root._transform._localPosition = original->_transform.Position();
        root._transform._localRotation = original->_transform.Rotation();
        roots.emplace_back(root);
    }
    for (auto& [orig, copy] : pairs) copy->RemapReferences(map);
    std::vector<Entity*> out;
    for (auto& r : roots) {
        // An earlier tree's hooks may have destroyed a later one.
        Entity* root = r.Get();
        if (!root || root->PendingDestroy()) continue;
        root->_transform.MarkScaleChanged();
        root->UpdateActiveInHierarchy(true);
        out.push_back(root);
    }
    return out;
}

void Scene::MarkDestroyed(Entity& e) {
    // Makes repeated calls harmless to the handlers: a tree already marked is not notified again.
    if (e.PendingDestroy()) return;
    e.MarkPendingDestroy();
    // Indexed with a fresh size check each time, because the calls below may change the component
    // list.
    for (std::size_t i = 0; i < e._components.size(); ++i) {
        Component* c = e._components[i].get();
        c->MarkPendingDestroy();
        Routines::StopAll(*c);
        c->ReleaseSubscriptions();
        c->OnDestroyRequested();
    }
    // Walks a copy, as handlers run in the recursion may relink children.
    std::vector<Entity*> children = e._transform._children;
    for (Entity* child : children) MarkDestroyed(*child);
}

// With a positive delay the entity stays fully alive and unmarked until TickDelayedDestroys calls
// back without one. Otherwise it is marked at once, together with its subtree.
void Scene::Destroy(Entity& entity, float delaySeconds) {
    if (entity.PendingDestroy()) return;
    if (delaySeconds > 0.f) {
        _delayed.push_back({Ref<Entity>(entity), delaySeconds});
        return;
    }
    MarkDestroyed(entity);
    // Only the top entity is queued, since FreeEntity takes the children along. If an ancestor is
    // freed first, this handle turns null and Sweep skips it.
    _toSweep.emplace_back(entity);
}

// Skips the queue, so references to the entity or its subtree dangle on return. A handle queued by
// an earlier Destroy simply turns null.
void Scene::DestroyImmediate(Entity& entity) {
    MarkDestroyed(entity);
    FreeEntity(entity);
}

void Scene::FreeEntity(Entity& e) {
    // Unlink from the hierarchy first so hooks see a consistent tree.
    if (e._parent) {
        auto& list = e._parent->_transform._children;
        list.erase(std::remove(list.begin(), list.end(), &e), list.end());
        e._parent = nullptr;
    } else {
        RemoveRoot(e);
    }
    // Disable then destroy hooks, parents before children.
    std::vector<Entity*> order;
    std::vector<Entity*> stack{&e};
    while (!stack.empty()) {
        Entity* cur = stack.back();
        stack.pop_back();
        order.push_back(cur);
        // Pushed in reverse so that siblings pop in their own order. For A with children B and C,
        // and D under B, the order is A, B, D, C, and memory is later freed as C, D, B, A.
        for (auto it = cur->_transform._children.rbegin(); it != cur->_transform._children.rend(); ++it)
            stack.push_back(*it);
    }
    // The whole tree gets OnDisable before the first OnDestroy, so a destroy hook never meets a
    // relative that is still enabled from before.
    for (Entity* cur : order) {
        cur->_activeInHierarchy = false;
        for (std::size_t i = 0; i < cur->_components.size(); ++i) {
            Component* c = cur->_components[i].get();
            if (c->_enabledCalled) {
                // Cleared before the hook runs, so a nested call cannot fire OnDisable a second
                // time.
                c->_enabledCalled = false;
                ComponentBecameInactive(*c);
                RunTeardownHook(*c, "OnDisable", [c] { c->OnDisable(); });
            }
        }
    }
    for (Entity* cur : order)
        for (std::size_t i = 0; i < cur->_components.size(); ++i) {
            Component* c = cur->_components[i].get();
            if (c->_created && !c->_removed) RunTeardownHook(*c, "OnDestroy", [c] { c->OnDestroy(); });
            // Has no effect on components the first pass took out; it catches those made live by a
            // hook since then.
            ComponentBecameInactive(*c);
        }
    // Free children before parents.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        Entity* cur = *it;
        cur->_transform._children.clear();
        std::size_t idx = cur->_sceneIndex;
        const bool held = idx < _entities.size() && _entities[idx].get() == cur;
        LASSODROP_ASSERT(held, "an entity being freed is held by its scene at its index");
        if (held) {
            std::unique_ptr<Entity> owned = std::move(_entities[idx]);
            // The last entity fills the gap: freeing slot 1 of 5 moves slot 4 into slot 1 and
            // updates its index, then the tail is popped. When the freed entity is itself last,
            // only the pop is needed.
            if (idx + 1 != _entities.size()) {
                _entities[idx] = std::move(_entities.back());
                _entities[idx]->_sceneIndex = idx;
            }
            _entities.pop_back();
            // Released after the pop, so destructors run when the list and its indices agree
            // again.
            owned.reset();
        }
    }
}

// Entities keep their addresses, because only the owning pointers move; pointers and handles to
// them stay valid.
void Scene::TransferOwnership(Entity& subtreeRoot, Scene& target) {
    if (&target == this) return;
    std::vector<Entity*> stack{&subtreeRoot};
    while (!stack.empty()) {
        Entity* cur = stack.back();
        stack.pop_back();
        for (Entity* c : cur->_transform._children) stack.push_back(c);
        // Must come before the move: the live index refers to this scene's lists and means nothing
        // in the target's.
        for (auto& c : cur->_components) ComponentBecameInactive(*c);
        std::size_t idx = cur->_sceneIndex;
        std::unique_ptr<Entity> owned = std::move(_entities[idx]);
        if (idx + 1 != _entities.size()) {
            _entities[idx] = std::move(_entities.back());
            _entities[idx]->_sceneIndex = idx;
        }
        _entities.pop_back();
        owned->_scene = &target;
        owned->_sceneIndex = target._entities.size();
        target._entities.push_back(std::move(owned));
        // Only components whose enable hook has run go live in the target. No enable or disable
        // hook is called for the move.
        for (auto& c : cur->_components)
            if (c->_enabledCalled) target.ComponentBecameActive(*c);
    }
}

// Does nothing for an entity that has a parent. The root link is changed here because
// TransferOwnership moves memory only.
void Scene::MoveRootTo(Entity& root, Scene& target) {
    if (&target == this || root._parent) return;
    RemoveRoot(root);
    TransferOwnership(root, target);
    target.AddRoot(root);
}

// Depth first, in sibling order: with roots A and X, and another X under A, the one under A is
// found. An inactive entity hides its whole subtree.
Entity* Scene::Find(std::string_view name) const {
    std::vector<Entity*> stack(_roots.rbegin(), _roots.rend());
    while (!stack.empty()) {
        Entity* cur = stack.back();
        stack.pop_back();
        if (!cur->ActiveInHierarchy()) continue;
        if (cur->Name() == name) return cur;
        const auto& ch = cur->_transform._children;
        for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(*it);
    }
    return nullptr;
}

void Scene::ComponentBecameActive(Component& c) {
    // The largest size_t means "not in a live list", so a second call adds no duplicate.
    if (c._liveIndex != static_cast<std::size_t>(-1)) return;
    // Stored so that removal looks in the same list even if ExecutionOrder() later answers
    // differently.
    c._liveOrder = c.ExecutionOrder();
    auto& list = _live.byOrder[c._liveOrder];
    c._liveIndex = list.size();
    list.push_back(&c);
    if (!c._started) _pendingStart.emplace_back(c);
}

void Scene::ComponentBecameInactive(Component& c) {
    if (c._liveIndex == static_cast<std::size_t>(-1)) return;
    auto it = _live.byOrder.find(c._liveOrder);
    if (it != _live.byOrder.end() && c._liveIndex < it->second.size() && it->second[c._liveIndex] == &c) {
        // Nulled and not erased, because ForEachLive may be walking this list and later entries
        // must keep their indices.
        it->second[c._liveIndex] = nullptr;
        _live.dirty = true;
    }
    c._liveIndex = static_cast<std::size_t>(-1);
}

// Keeps the component's memory until the end of the next Sweep, or until Clear.
void Scene::QueueFree(std::unique_ptr<Component> c) { _freedComponents.push_back(std::move(c)); }

void Scene::RunStarts() {
    // Starts may create more components; the queue is walked until empty.
    for (std::size_t i = 0; i < _pendingStart.size(); ++i) {
        Component* c = _pendingStart[i].Get();
        // The queue can hold a component twice, for instance after it was switched off and on
        // before starting; _started lets only one entry through. An inactive one is dropped here
        // and queued again when it becomes active.
        if (!c || c->_started || c->PendingDestroy() || !c->IsActiveAndEnabled()) continue;
        // Set before the hook, so a Start that throws is not tried again.
        c->_started = true;
        RunHook(*c, "Start", [c] { c->Start(); });
    }
    _pendingStart.clear();
}

// Lower execution orders run first. A component created during the walk may be reached but is
// passed over, as it has not started; the next phase starts it.
template <class Hook>
void Scene::ForEachLive(const char* hookName, Hook hook) {
    RunStarts();
    // Lists may grow while we walk them (hooks create components): index, never iterators.
    for (auto& entry : _live.byOrder) {
        // This reference survives a hook that adds a new order, because map nodes do not move.
        auto& list = entry.second;
        for (std::size_t i = 0; i < list.size(); ++i) {
            Component* c = list[i];
            if (c && c->_started && !c->PendingDestroy()) RunHook(*c, hookName, [&hook, c] { hook(*c); });
        }
    }
}

void Scene::RunPhysicsStep(float fixedDt) {
    ForEachLive("PhysicsStep", [fixedDt](Component& c) { c.PhysicsStep(fixedDt); });
}

void Scene::RunUpdate(float dt) {
    ForEachLive("Update", [dt](Component& c) { c.Update(dt); });
}

void Scene::TickDelayedDestroys(float dt) {
    if (_delayed.empty()) return;
    // Due entries are copied out and erased first, since handlers called by Destroy may add to
    // _delayed. A delay of 0.05 with steps of 0.02 comes due on the third tick.
    std::vector<Delayed> due;
    for (auto& d : _delayed) {
        d.timeLeft -= dt;
        if (d.timeLeft <= 0.f) due.push_back(d);
    }
    _delayed.erase(std::remove_if(_delayed.begin(), _delayed.end(), [](const Delayed& d) { return d.timeLeft <= 0.f; }),
                   _delayed.end());
    for (auto& d : due)
        if (Entity* e = d.entity.Get()) Destroy(*e);
}

// Closes gaps in place and keeps the order: A, null, B becomes A, B, and B's index drops from 2 to
// 1. Must not run during a walk of the lists, which would then skip entries.
void Scene::Compact() {
    if (!_live.dirty) return;
    for (auto& [order, list] : _live.byOrder) {
        std::size_t w = 0;
        for (std::size_t r = 0; r < list.size(); ++r) {
            if (!list[r]) continue;
            list[r]->_liveIndex = w;
            list[w++] = list[r];
        }
        list.resize(w);
    }
    _live.dirty = false;
}

void Scene::Sweep() {
    // Freeing may queue more (hooks destroying others); loop until quiet.
    while (!_toSweep.empty()) {
        std::vector<Ref<Entity>> batch;
        // Swapped out because FreeEntity's hooks may push to _toSweep while the batch is walked.
        batch.swap(_toSweep);
        for (auto& r : batch)
            if (Entity* e = r.Get()) FreeEntity(*e);
    }
    _freedComponents.clear();
    Compact();
}

void Scene::Clear() {
    _delayed.clear();
    // FreeEntity unlinks the root, which is what ends this loop. Roots created by teardown hooks
    // are freed by it as well.
    while (!_roots.empty()) {
        Entity* root = _roots.back();
        MarkDestroyed(*root);
        FreeEntity(*root);
    }
    // Entities not reachable from the roots (should not happen) go too.
    _entities.clear();
    _toSweep.clear();
    _freedComponents.clear();
    _pendingStart.clear();
    _live.byOrder.clear();
}

}  // namespace eng
