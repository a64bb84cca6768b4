#pragma once
#include <cstdint>
#include <memory>

namespace eng {

// Shared liveness record of an engine object; weak handles watch it.
struct ObjectLife {
    bool pendingDestroy = false;  // Destroy was called; memory is freed at the end-of-frame sweep
    bool freed = false;
};

// Base of entities and components: an id and a liveness record.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::uint64_t InstanceId() const { return _instanceId; }
    bool PendingDestroy() const { return _life->pendingDestroy; }
    const std::shared_ptr<ObjectLife>& Life() const { return _life; }

protected:
    void MarkPendingDestroy() { _life->pendingDestroy = true; }

private:
    std::uint64_t _instanceId;
    std::shared_ptr<ObjectLife> _life;
};

// Weak handle to an entity or a component: null once the object is freed.
// Until the end-of-frame sweep a destroyed object still answers (PendingDestroy() tells).
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) { Reset(object); }
    Ref(T& object) { Reset(&object); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        Reset(other.Get());
    }

    void Reset(T* object = nullptr) {
        _ptr = object;
        if (object)
            _life = static_cast<const Object*>(object)->Life();
        else
            _life.reset();
    }

    // Others (tweens, routines) may keep the liveness record after the object is freed.
    T* Get() const {
        if (!_ptr) return nullptr;
        auto life = _life.lock();
        return (life && !life->freed) ? _ptr : nullptr;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    // False also for an object whose destruction is pending.
    bool IsAlive() const {
        auto life = _life.lock();
        return _ptr && life && !life->freed && !life->pendingDestroy;
    }
    // Identity of the referenced slot, alive or not.
    T* Raw() const { return _ptr; }

    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }

private:
    T* _ptr = nullptr;
    std::weak_ptr<ObjectLife> _life;
};

}  // namespace eng
