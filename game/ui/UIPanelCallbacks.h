#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/input/IPointerHandler.h"

namespace game {

// Relays the pointer events of its UI area to whoever listens: each event without arguments and with
// the pointer's screen position (drags also with the movement since the last event).
class UIPanelCallbacks : public eng::Component, public eng::input::IPointerHandler {
public:
    eng::Event<> OnBeginDragEvent;
    eng::Event<> OnDragEvent;
    eng::Event<> OnEndDragEvent;
    eng::Event<eng::Vec2> OnEndDragDeltaEvent;
    eng::Event<eng::Vec2> OnDragDeltaEvent;
    eng::Event<> OnPointerDownEvent;
    eng::Event<> OnPointerClickEvent;
    eng::Event<> OnPointerUpEvent;
    eng::Event<eng::Vec2> OnPointerUpEventPosition;
    eng::Event<eng::Vec2> OnPointerDownEventPosition;
    eng::Event<eng::Vec2> OnPointerClickEventPosition;
    eng::Event<eng::Vec2> OnBeginDragEventPosition;
    eng::Event<eng::Vec2> OnDragEventPosition;
    eng::Event<eng::Vec2> OnEndDragEventPosition;

    template <class B>
    static void Describe(B&) {}

    void OnPointerDown(const eng::input::PointerEventData& e) override;
    void OnPointerUp(const eng::input::PointerEventData& e) override;
    void OnPointerClick(const eng::input::PointerEventData& e) override;
    void OnBeginDrag(const eng::input::PointerEventData& e) override;
    void OnDrag(const eng::input::PointerEventData& e) override;
    void OnEndDrag(const eng::input::PointerEventData& e) override;
};

}  // namespace game
