#pragma once
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/PointerEvent.h"
#include "engine/input/PointerEventData.h"

namespace eng {
class Entity;
}

namespace eng::input {

class UiRaycaster;
class WorldPicker;

// Turns raw pointer events into handler calls at the start of each frame.
//
// Routing of a press:
// - UI first: the topmost UI raycast target under the pointer decides. The press goes to the nearest
//   entity, from that target upwards, with an IPointerHandler (all its handlers get it). A target
//   without any handler above it still swallows the press: overlays block what is below.
// - World: world colliders under the pointer get the press when no UI target is under it, or when the
//   UI press target lets presses through to the world (a full-screen drawing surface). Then the topmost
//   picked entity (or ancestor) with an IColliderPointerHandler gets OnColliderPointerDown.
// Capture: drag, exit and up events of that pointer go to the press targets, wherever the pointer is.
// Drag starts once the pointer is DragThreshold pixels from its press; a click is an up over the press
// target. Up order: OnPointerUp, OnPointerClick, OnEndDrag.
// With multi-touch off, a pointer that goes down while another is held is ignored until it lifts.
class PointerInput final : public EngineSystem {
public:
    static constexpr float DefaultDragThreshold = 10.f;

    PointerInput() = default;
    PointerInput(const PointerInput&) = delete;
    PointerInput& operator=(const PointerInput&) = delete;

    int Order() const override { return -100; }
    void BeginFrame(float unscaledDt) override;
    void BeforeSceneUnload(Scene&) override;

    // Queues a raw event; it is handled at the next frame start.
    void Feed(const PointerEvent& event);
    // Handles everything queued now (the frame start does this).
    void DispatchQueued();

    void SetUiRaycaster(UiRaycaster* raycaster) { _ui = raycaster; }
    void SetWorldPicker(WorldPicker* picker) { _world = picker; }
    void SetMultiTouch(bool enabled) { _multiTouch = enabled; }
    bool MultiTouch() const { return _multiTouch; }
    void SetDragThreshold(float pixels) { _dragThreshold = pixels; }

    // The pointer that went down while none was held, until it lifts.
    bool IsPrimaryHeld() const;
    // Screen position of the primary pointer; its last position once released.
    Vec2 PrimaryPosition() const { return _primaryPosition; }
    int HeldCount() const { return static_cast<int>(_held.size()); }

private:
    struct Pointer {
        PointerEventData data;
        bool primary = false;
        Ref<Entity> uiTarget;
        Ref<Entity> worldTarget;
        bool worldOver = false;
    };

    void Handle(const PointerEvent& event);
    void Press(int id, Vec2 position);
    void Move(Pointer& p, Vec2 position);
    void Release(std::size_t index, Vec2 position, bool cancelled);
    void CheckWorldOver(Pointer& p);
    bool IsOverWorldTarget(const Pointer& p);
    Pointer* Find(int id);

    UiRaycaster* _ui = nullptr;
    WorldPicker* _world = nullptr;
    bool _multiTouch = true;
    float _dragThreshold = DefaultDragThreshold;
    std::vector<PointerEvent> _queue;
    std::vector<Pointer> _held;
    std::vector<int> _ignored;
    Vec2 _primaryPosition{};
    std::vector<Entity*> _picked;
};

}  // namespace eng::input
