/*
 * Turns a pointer position into a fraction of the rectangle's width, then into a value between the
 * bounds. Clean limits that value before it is stored, and the fill is rescaled from it. Only
 * SetValue raises the event.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Entity.h"
#include "engine/ui/RectTransform.h"

namespace eng::ui {


float Slider::Clean(float v) const {
    // The bounds may be authored in reverse, and std::clamp needs the lower one first.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
    v = Clean(v);
    // Compared after Clean, so a drag within the same whole number sends no event.
    if (v == value) return;
    value = v;
    UpdateFill();
    OnValueChanged.Invoke(value);
}

void Slider::SetValueWithoutNotify(float v) {
    value = Clean(v);
    UpdateFill();
}

void Slider::SetFromScreen(Vec2 screen) {
    const auto* rect = GetEntity().GetComponent<RectTransform>();
    if (!rect) return;
    const UiRect r = rect->ScreenRect();
    if (r.Width() <= 0) return;
    // With bounds 0 to 10, a press 50 pixels into a 200 pixel width gives 0.25 and so 2.5, which
    // wholeNumbers rounds to 3.
    SetValue(minValue + (maxValue - minValue) * std::clamp((screen.x - r.min.x) / r.Width(), 0.f, 1.f));
}

void Slider::UpdateFill() {
    RectTransform* fill = fillRect.Get();
    if (!fill) return;
    // Equal bounds would divide by zero, so the fill is then empty.
    const float t = maxValue == minValue ? 0.f : std::clamp((value - minValue) / (maxValue - minValue), 0.f, 1.f);
    Vec3 s = fill->GetTransform().LocalScale();
    fill->GetTransform().SetLocalScale({t, s.y, s.z});
}

}  // namespace eng::ui
