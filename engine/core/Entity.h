#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace eng {

class Scene;

// A scene object: name, tag, layer, active flag, transform, children and components.
class Entity final : public Object {
public:
    Entity(Scene& scene, std::string name);
    ~Entity() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }

    int Layer() const { return _layer; }
    void SetLayer(int layer);  // 0..31; colliders re-filter at once

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    Transform& GetTransform() { return _transform; }
    const Transform& GetTransform() const { return _transform; }
    Scene& GetScene() const { return *_scene; }
    Entity* Parent() const { return _parent; }
    // Descendant by name or "A/B" path.
    Entity* FindChild(std::string_view nameOrPath) const;
    Entity* ChildAt(int index) const;
    int ChildCount() const { return _transform.ChildCount(); }
    bool IsDescendantOf(const Entity& ancestor) const { return _transform.IsChildOf(ancestor._transform); }

    // Adds a component; if the entity is active its OnCreate and OnEnable run now.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        Attach(std::move(c));
        return ref;
    }
    // Takes a component built elsewhere (templates, clones).
    Component& Attach(std::unique_ptr<Component> component);
    // Removes a component: hidden from lookups at once, freed at the end of the frame.
    void RemoveComponent(Component& component);

    // Lookup by concrete type or capability interface. Removed components are skipped.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : _components) {
            if (c->_removed) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : _components) {
            if (c->_removed) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
    }
    // Self first, then descendants depth-first in child order. Destroyed entities are skipped.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return nullptr;
        if (PendingDestroy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (Entity* child : _transform.Children())
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return;
        if (PendingDestroy()) return;
        GetComponents(out);
        for (Entity* child : _transform.Children()) child->GetComponentsInChildren(out, includeInactive);
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        GetComponentsInChildren(out, includeInactive);
        return out;
    }
    // Self first, then ancestors.
    template <class T>
    T* GetComponentInParent() const {
        for (const Entity* e = this; e; e = e->_parent)
            if (auto* t = e->GetComponent<T>()) return t;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }
    // Raised whenever a component is attached or removed (per entity, and across all entities).
    std::uint64_t ComponentsStamp() const { return _componentsStamp; }
    static std::uint64_t LatestComponentsStamp();

private:
    friend class Scene;
    friend class Transform;
    friend class Component;
    void UpdateActiveInHierarchy(bool parentActive);
    void SetParentEntity(Entity* parent);

    Scene* _scene;
    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;  // set when placed in the scene
    Entity* _parent = nullptr;
    Transform _transform;
    std::vector<std::unique_ptr<Component>> _components;
    std::size_t _sceneIndex = 0;
    std::uint64_t _componentsStamp = 0;
};

template <class T>
T* Component::GetComponent() const {
    return _entity->GetComponent<T>();
}

}  // namespace eng
