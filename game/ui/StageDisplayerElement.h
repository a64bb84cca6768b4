#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace eng::ui {
class Image;
class RectTransform;
}  // namespace eng::ui

namespace game {

// One bar of the stage row: a fill scaled along x from 0 (empty) to 1 (full) and a gift that may sit on it.
class StageDisplayerElement : public eng::Component {
public:
    eng::Ref<eng::ui::RectTransform> elementFill;
    eng::Ref<eng::ui::Image> gift;
    float duration = 1.0f;  // seconds of the gradual fill

    template <class B>
    static void Describe(B& b) {
        b.Field("elementFill", &StageDisplayerElement::elementFill)
            .Field("gift", &StageDisplayerElement::gift)
            .Field("duration", &StageDisplayerElement::duration);
    }

    // Empty, without the gift.
    void Clear();
    void SetFullFill();
    void SetGradualFill();
    void ShowGift();
    // The fill's x scale.
    float GetFill() const;
    bool IsGiftShown() const;

private:
    eng::tw::Tween _fill;
};

}  // namespace game
