#pragma once
#include "engine/core/Object.h"
#include "engine/ui/Button.h"

namespace eng::ui {
class RectTransform;
}

namespace game {

// A button whose content sinks by yOffset while it is held down.
class ButtonWithPressedContentOffset : public eng::ui::Button {
public:
    float yOffset = -10;
    eng::Ref<eng::ui::RectTransform> content;

    template <class B>
    static void Describe(B& b) {
        eng::ui::Button::Describe(b);
        b.Field("yOffset", &ButtonWithPressedContentOffset::yOffset)
            .Field("content", &ButtonWithPressedContentOffset::content);
    }

    void Start() override;
    void Update(float dt) override;

private:
    float _contentInitialY = 0;
};

}  // namespace game
