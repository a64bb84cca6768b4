#pragma once
#include "engine/input/PointerEventData.h"

namespace eng::input {

// Mixed into UI components that take pointer events. The press goes to the nearest entity, from the
// topmost UI raycast target upwards, that has an IPointerHandler; every handler on that entity gets
// the press and, captured, the rest of that pointer's events (drag and up even outside its rectangle).
class IPointerHandler {
public:
    virtual ~IPointerHandler() = default;
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    // After the up, when it happened over the press target.
    virtual void OnPointerClick(const PointerEventData&) {}
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnEndDrag(const PointerEventData&) {}
    // A full-screen drawing surface answers true: world colliders under the pointer get the same press.
    // Any other UI target keeps presses from the world.
    virtual bool LetsPressThroughToWorld() const { return false; }
};

}  // namespace eng::input
