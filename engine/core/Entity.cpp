/*
 * Drives the life of an entity's components: attaching, switching on and off with the hierarchy,
 * and removal, each firing its hooks and telling the scene which components are active. SetActive
 * and SetParentEntity both end in UpdateActiveInHierarchy, which recomputes the effective flag and
 * recurses into the children. A hook may change the entity in the middle of a walk, so state flags
 * are set before a hook runs and tested again after it.
 */
#include "engine/core/Entity.h"

#include <algorithm>

#include "engine/routines/Routines.h"
#include "engine/core/Scene.h"

namespace eng {
namespace {
// Shared by all entities, so one comparison with a saved value tells whether any entity gained or
// lost a component.
std::uint64_t g_componentsStamp = 0;
}

std::uint64_t Entity::LatestComponentsStamp() { return g_componentsStamp; }

Entity::Entity(Scene& scene, std::string name) : _scene(&scene), _name(std::move(name)), _transform(*this) {}

Entity::~Entity() {
    // Components go in reverse order of addition.
    while (!_components.empty()) _components.pop_back();
}

void Entity::SetLayer(int layer) {
    layer = std::clamp(layer, 0, 31);
    if (layer == _layer) return;
    _layer = layer;
    // By index, since a hook that attaches a component may reallocate the vector and break an
    // iterator.
    for (std::size_t i = 0; i < _components.size(); ++i)
        if (!_components[i]->_removed) _components[i]->OnLayerChanged();
}

void Entity::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    bool parentActive = _parent ? _parent->_activeInHierarchy : true;
    // A dying entity records the flag but fires no hooks.
    if (PendingDestroy()) return;
    UpdateActiveInHierarchy(parentActive);
}

void Entity::UpdateActiveInHierarchy(bool parentActive) {
    bool now = parentActive && _activeSelf && !PendingDestroy();
    // Children depend on this flag and their own, so if it is unchanged the subtree is already
    // right.
    if (now == _activeInHierarchy) return;
    _activeInHierarchy = now;
    if (now) {
        for (std::size_t i = 0; i < _components.size(); ++i) {
            Component* c = _components[i].get();
            if (c->_removed) continue;
            // A component attached while the entity was inactive gets its OnCreate here, on first
            // activation.
            if (!c->_created) {
                c->_created = true;
                c->OnCreate();
                // The nested call has already disabled the components and children; going on would
                // enable some again.
                if (!_activeInHierarchy) return;  // the hook deactivated us
            }
            // _enabledCalled pairs each OnEnable with one OnDisable, also when a hook attached a
            // component that Attach has enabled already.
            if (c->_enabled && !c->_enabledCalled && !c->_removed) {
                c->_enabledCalled = true;
                _scene->ComponentBecameActive(*c);
                c->OnEnable();
                if (!_activeInHierarchy) return;
            }
        }
    } else {
        for (std::size_t i = 0; i < _components.size(); ++i) {
            Component* c = _components[i].get();
            Routines::StopAll(*c);
            if (c->_enabledCalled) {
                c->_enabledCalled = false;
                _scene->ComponentBecameInactive(*c);
                c->OnDisable();
            }
        }
    }
    // Children in order; a hook may re-parent, so walk a snapshot.
    std::vector<Entity*> children = _transform._children;
    // A child that a hook moved elsewhere was updated by SetParentEntity under its new parent.
    for (Entity* child : children)
        if (child->_parent == this) child->UpdateActiveInHierarchy(_activeInHierarchy);
}

Component& Entity::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c._entity = this;
    _components.push_back(std::move(component));
    _componentsStamp = ++g_componentsStamp;
    if (_activeInHierarchy && !PendingDestroy()) {
        c._created = true;
        c.OnCreate();
        // OnCreate may have deactivated the entity, or disabled or removed this component.
        if (_activeInHierarchy && c._enabled && !c._enabledCalled && !c._removed) {
            c._enabledCalled = true;
            _scene->ComponentBecameActive(c);
            c.OnEnable();
        }
    }
    return c;
}

void Entity::RemoveComponent(Component& component) {
    if (component._removed || component._entity != this) return;
    // Set before any hook, so lookups skip the component and a nested removal returns at the check
    // above.
    component._removed = true;
    component.MarkPendingDestroy();
    Routines::StopAll(component);
    component.ReleaseSubscriptions();
    component.OnDestroyRequested();
    auto it = std::find_if(_components.begin(), _components.end(),
                           [&](const auto& p) { return p.get() == &component; });
    if (it == _components.end()) return;
    // Taken out of the list but kept alive, because OnDisable and OnDestroy still have to run on
    // it.
    std::unique_ptr<Component> owned = std::move(*it);
    _components.erase(it);
    _componentsStamp = ++g_componentsStamp;
    if (owned->_enabledCalled) {
        owned->_enabledCalled = false;
        _scene->ComponentBecameInactive(*owned);
        owned->OnDisable();
    }
    if (owned->_created) owned->OnDestroy();
    // Not deleted here: the component may be removing itself, with its own method still on the
    // stack.
    _scene->QueueFree(std::move(owned));
}

Entity* Entity::FindChild(std::string_view path) const {
    Transform* t = _transform.Find(path);
    return t ? &t->GetEntity() : nullptr;
}

Entity* Entity::ChildAt(int index) const {
    Transform* t = _transform.GetChild(index);
    return t ? &t->GetEntity() : nullptr;
}

void Entity::SetParentEntity(Entity* parent) {
    if (_parent) {
        auto& list = _parent->_transform._children;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    } else {
        _scene->RemoveRoot(*this);
    }
    // Done while the entity is in neither parent's list. A null parent never changes the scene.
    if (parent && &parent->GetScene() != _scene) _scene->TransferOwnership(*this, parent->GetScene());
    _parent = parent;
    if (_parent) {
        _parent->_transform._children.push_back(this);
    } else {
        _scene->AddRoot(*this);
    }
    // A root counts as having an active parent, so only its own flag decides.
    UpdateActiveInHierarchy(_parent ? _parent->_activeInHierarchy : true);
}

}  // namespace eng

