#pragma once
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace eng {

class Entity;
class Transform;
class Scene;
class Routine;
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};
namespace phys {
class Collider;
class Collision;
}  // namespace phys

// Behaviour attached to an entity. Override only the hooks you use.
//
// Hook order: OnCreate runs when the component first lives on an active entity (synchronously on
// instantiation or activation), then OnEnable. Start runs before the first PhysicsStep/Update.
// OnDisable runs when it stops being active and enabled; OnDestroy when it is freed.
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    Entity& GetEntity() const { return *_entity; }
    Transform& GetTransform() const;
    Scene& GetScene() const;

    // Copy with the authored fields (default: the fields registered in the type registry).
    virtual std::unique_ptr<Component> Clone() const;
    // Moves references into a copied subtree over to the copies (default: registered fields).
    virtual void RemapReferences(const class CloneMap& map);

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    // Lower runs first in every phase.
    virtual int ExecutionOrder() const { return 0; }

    // Lifecycle
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update(float /*dt*/) {}
    virtual void PhysicsStep(float /*fixedDt*/) {}  // once per fixed tick
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Physics callbacks, delivered after each simulation step. A class that leaves one at the default
    // is noted on its first call and not offered it again (nor queued events no class wants).
    virtual void OnContactEnter(const phys::Collision&) { NoteDefaultHook(ContactEnterHook); }
    virtual void OnContactStay(const phys::Collision&) { NoteDefaultHook(ContactStayHook); }
    virtual void OnContactExit(const phys::Collision&) { NoteDefaultHook(ContactExitHook); }
    virtual void OnTriggerEnter(phys::Collider&) { NoteDefaultHook(TriggerEnterHook); }
    virtual void OnTriggerStay(phys::Collider&) { NoteDefaultHook(TriggerStayHook); }
    virtual void OnTriggerExit(phys::Collider&) { NoteDefaultHook(TriggerExitHook); }

    // The physics callbacks as bits.
    enum Hook : std::uint8_t {
        ContactEnterHook = 1,
        ContactStayHook = 2,
        ContactExitHook = 4,
        TriggerEnterHook = 8,
        TriggerStayHook = 16,
        TriggerExitHook = 32,
        ContactHooks = ContactEnterHook | ContactStayHook | ContactExitHook | TriggerEnterHook | TriggerStayHook |
                       TriggerExitHook,
    };
    // Whether this component may want a callback: false once its class is known to leave it at the default.
    bool MayWant(Hook hook) const { return (_defaultHooks & hook) == 0; }
    std::uint8_t WantedHooks() const { return static_cast<std::uint8_t>(ContactHooks & ~_defaultHooks); }
    // Takes over what is known of this component's class; true when that added anything.
    bool LearnDefaultHooks();
    // Changes whenever some class was found to leave a callback at the default.
    static std::uint64_t DefaultHooksStamp();

    // Animation frame events raised on this entity.
    virtual void OnAnimationEvent(std::string_view /*name*/, int /*arg*/) {}

    // Engine notifications (mainly for physics and rendering components).
    virtual void OnDestroyRequested() {}  // Destroy() was called: leave systems now, memory goes later
    virtual void OnLayerChanged() {}
    virtual void OnParentChanged() {}
    virtual void OnActiveChanged() {}

    // Routines owned by this component; they stop when it is destroyed or its entity deactivates.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Keeps a subscription until this component is destroyed.
    void Track(Subscription subscription) { _subscriptions.push_back(std::move(subscription)); }
    void ReleaseSubscriptions() { _subscriptions.clear(); }

    template <class T>
    T* GetComponent() const;

    bool Created() const { return _created; }
    bool Started() const { return _started; }
    // One of its hooks threw: it was disabled, and the frame loop calls none of its hooks again (also not
    // the contact and trigger hooks, which disabled components otherwise still get).
    bool HookFailed() const { return _hookFailed; }

private:
    void NoteDefaultHook(Hook hook);
    friend void ReportHookFailure(Component&, const char*, const char*, bool);

    friend class Entity;
    friend class Scene;
    friend class Transform;
    Entity* _entity = nullptr;
    bool _enabled = true;
    bool _created = false;
    bool _started = false;
    bool _enabledCalled = false;  // OnEnable ran without a matching OnDisable
    bool _removed = false;        // removed from the entity, freed at the sweep
    bool _hookFailed = false;
    std::uint8_t _defaultHooks = 0;  // callbacks this component's class leaves at the default
    int _liveOrder = 0;
    std::size_t _liveIndex = static_cast<std::size_t>(-1);
    std::vector<Subscription> _subscriptions;
};

}  // namespace eng
