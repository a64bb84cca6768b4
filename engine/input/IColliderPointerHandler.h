#pragma once

namespace eng::input {

// Mixed into components whose entity has colliders that act as buttons in the world.
// A press on the collider calls OnColliderPointerDown; while held, the pointer leaving the collider
// calls OnColliderPointerExit (once); the release calls OnColliderPointerUp, telling whether the
// pointer is over the collider at that moment.
class IColliderPointerHandler {
public:
    virtual ~IColliderPointerHandler() = default;
    virtual void OnColliderPointerDown() {}
    virtual void OnColliderPointerExit() {}
    virtual void OnColliderPointerUp(bool /*stillOver*/) {}
};

}  // namespace eng::input
