#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/input/IPointerHandler.h"

namespace eng::ui {

class RectTransform;

// A horizontal value control: a press or drag across its rectangle sets the value between the bounds
// (left to right). The fill, when set, is scaled in x from 0 to 1 with the value.
class Slider : public Component, public input::IPointerHandler {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    float value = 0;
    Ref<RectTransform> fillRect;

    Event<float> OnValueChanged;

    template <class B>
    static void Describe(B& b) {
        b.Field("minValue", &Slider::minValue)
            .Field("maxValue", &Slider::maxValue)
            .Field("wholeNumbers", &Slider::wholeNumbers)
            .Field("value", &Slider::value)
            .Field("fillRect", &Slider::fillRect);
    }

    float GetValue() const { return value; }
    // Clamped (and rounded for whole numbers); OnValueChanged fires when it changed.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);

    void OnEnable() override { UpdateFill(); }
    void OnPointerDown(const input::PointerEventData& e) override { SetFromScreen(e.position); }
    void OnDrag(const input::PointerEventData& e) override { SetFromScreen(e.position); }

private:
    float Clean(float v) const;
    void SetFromScreen(Vec2 screen);
    void UpdateFill();
};

}  // namespace eng::ui
