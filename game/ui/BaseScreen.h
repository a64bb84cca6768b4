#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "game/ui/IScreen.h"

namespace eng::ui {
class CanvasGroup;
}

namespace game {

// A screen whose object is switched on to show and off once hidden, fading its canvas group's opacity
// over the show and hide durations (or at once when forced).
class BaseScreen : public eng::Component, public IScreen {
public:
    eng::Event<> onBeforeShow;
    eng::Event<> onAfterShow;
    eng::Event<> onBeforeHide;
    eng::Event<> onAfterHide;
    eng::Ref<eng::Entity> _canvasObject;
    eng::Ref<eng::ui::CanvasGroup> _canvasGroup;
    float _hideDuration = 0.5f;
    float _showDuration = 0.5f;

    template <class B>
    static void Describe(B& b) {
        b.Field("canvasObject", &BaseScreen::_canvasObject)
            .Field("canvasGroup", &BaseScreen::_canvasGroup)
            .Field("hideDuration", &BaseScreen::_hideDuration)
            .Field("showDuration", &BaseScreen::_showDuration);
    }

    eng::Event<>& OnBeforeShow() override { return onBeforeShow; }
    eng::Event<>& OnAfterShow() override { return onAfterShow; }
    eng::Event<>& OnBeforeHide() override { return onBeforeHide; }
    eng::Event<>& OnAfterHide() override { return onAfterHide; }

    void Hide(bool force, Callback callback = {}) override;
    void Show(bool force, Callback callback = {}, float delay = 0) override;

private:
    void AfterShow(const Callback& callback);
    void AfterHide(const Callback& callback);
    void SetOpacity(float alpha);
    float GetOpacity() const;
};

}  // namespace game
