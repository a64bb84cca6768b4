#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/input/IPointerHandler.h"
#include "engine/ui/Graphic.h"

namespace eng::ui {

// A clickable UI element. A press and release over it raises OnClick when it is interactable (its own
// flag and every canvas group above). The target graphic (default: the graphic on the same entity) is
// tinted by the state: normal, pressed, disabled.
class Button : public Component, public input::IPointerHandler {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    Event<> OnClick;

    template <class B>
    static void Describe(B& b) {
        b.Field("interactable", &Button::interactable)
            .Field("targetGraphic", &Button::targetGraphic)
            .Field("normalColor", &Button::normalColor)
            .Field("pressedColor", &Button::pressedColor)
            .Field("disabledColor", &Button::disabledColor);
    }

    bool IsInteractable() const;
    // Held down by a pointer that pressed it while interactable.
    bool IsPressed() const { return _pressed && IsInteractable(); }

    void OnEnable() override { ApplyTint(); }
    void OnDisable() override;
    void Update(float) override { ApplyTint(); }

    void OnPointerDown(const input::PointerEventData&) override;
    void OnPointerUp(const input::PointerEventData&) override;
    void OnPointerClick(const input::PointerEventData&) override;

private:
    Graphic* Target() const;
    void ApplyTint();
    bool _pressed = false;
};

}  // namespace eng::ui
