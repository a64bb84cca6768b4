/*
 * Switches components on and off, copies them through their registered fields, and remembers which
 * physics callbacks a class leaves at the default. A default callback body ends in
 * NoteDefaultHook, which records the class in one shared table; other instances take that
 * knowledge over through LearnDefaultHooks. Copying takes two passes: Clone for the values, then
 * RemapReferences once the map holds the copied subtree.
 */
#include "engine/core/Component.h"

#include <typeindex>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/CloneMap.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"

namespace eng {
namespace {

// Per class: the callbacks found left at the default.
struct DefaultHooks {
    std::unordered_map<std::type_index, std::uint8_t> byClass;
    // Grows only when a class gains a new bit, so an unchanged value means there is nothing new to
    // learn.
    std::uint64_t stamp = 0;
};
DefaultHooks& Defaults() {
    static DefaultHooks d;
    return d;
}

}  // namespace

Component::~Component() = default;

// An override must not call the base version, or its whole class is recorded as not wanting that
// callback.
void Component::NoteDefaultHook(Hook hook) {
    _defaultHooks |= hook;
    std::uint8_t& known = Defaults().byClass[std::type_index(typeid(*this))];
    if ((known & hook) == 0) {
        known |= hook;
        ++Defaults().stamp;
    }
}

bool Component::LearnDefaultHooks() {
    const auto& byClass = Defaults().byClass;
    auto it = byClass.find(std::type_index(typeid(*this)));
    // With 5 known for the class and 1 already held here, 5 & ~1 leaves 4, so there is something
    // to add.
    if (it == byClass.end() || (it->second & ~_defaultHooks) == 0) return false;
    _defaultHooks |= it->second;
    return true;
}

std::uint64_t Component::DefaultHooksStamp() { return Defaults().stamp; }

Transform& Component::GetTransform() const { return _entity->GetTransform(); }
Scene& Component::GetScene() const { return _entity->GetScene(); }

bool Component::IsActiveAndEnabled() const {
    return _enabled && !_removed && _entity && _entity->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    // On an inactive entity just the flag changes and no hook runs.
    if (!_entity || _removed || !_entity->ActiveInHierarchy()) return;
    Scene& scene = _entity->GetScene();
    // _enabledCalled keeps OnEnable and OnDisable paired, and is set before the hook so a nested
    // SetEnabled sees the new state.
    if (enabled && !_enabledCalled) {
        _enabledCalled = true;
        scene.ComponentBecameActive(*this);
        OnEnable();
    } else if (!enabled && _enabledCalled) {
        _enabledCalled = false;
        scene.ComponentBecameInactive(*this);
        OnDisable();
    }
}

std::unique_ptr<Component> Component::Clone() const {
    const TypeInfo* info = TypeRegistry::Global().Find(std::type_index(typeid(*this)));
    if (!info || !info->create) {
        Log::Error("cannot copy a component of the unregistered type " + TypeRegistry::Global().NameOf(typeid(*this)) +
                   " on \"" + GetEntity().Name() + "\": register it in its module's registration function");
        return nullptr;
    }
    std::unique_ptr<Object> obj = info->create();
    auto* copy = dynamic_cast<Component*>(obj.get());
    if (!copy) return nullptr;
    // Released after the cast succeeded; until then obj still frees an object that is no
    // component.
    obj.release();
    for (const auto& f : info->fields)
        if (f.copy) f.copy(*copy, *this);
    copy->_enabled = _enabled;
    return std::unique_ptr<Component>(copy);
}

void Component::RemapReferences(const CloneMap& map) {
    const TypeInfo* info = TypeRegistry::Global().Find(std::type_index(typeid(*this)));
    if (!info) return;
    for (const auto& f : info->fields)
        if (f.remap) f.remap(*this, map);
}

}  // namespace eng
