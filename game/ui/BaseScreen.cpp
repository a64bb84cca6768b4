/*
 * Shows and hides a screen by fading its canvas group, with events raised before and after. Forced
 * calls and screens without a group skip the fade but finish through the same AfterShow or
 * AfterHide.
 */
#include "game/ui/BaseScreen.h"

#include "engine/core/Entity.h"
#include "engine/tween/ValueTweens.h"
#include "engine/ui/CanvasGroup.h"

namespace game {

void BaseScreen::SetOpacity(float alpha) {
    if (auto* group = _canvasGroup.Get()) group->alpha = alpha;
}

float BaseScreen::GetOpacity() const {
    const auto* group = _canvasGroup.Get();
    // Without a group there is nothing to fade, so the screen counts as opaque.
    return group ? group->alpha : 1.f;
}

void BaseScreen::Show(bool force, Callback callback, float delay) {
    onBeforeShow.Invoke();
    // Switched on before the fade, which would otherwise run on an inactive object.
    if (auto* object = _canvasObject.Get()) object->SetActive(true);
    eng::ui::CanvasGroup* group = _canvasGroup.Get();
    // The delay is not used on this path; the callback runs before Show returns.
    if (force || !group) {
        SetOpacity(1);
        AfterShow(callback);
        return;
    }
    // The callback is captured by value because the parameter is gone by the time the fade
    // completes.
    eng::tw::To<float>([this] { return GetOpacity(); }, [this](float a) { SetOpacity(a); }, 1.f, _showDuration)
        .SetDelay(delay)
        .SetLink(group->GetEntity())
        .OnComplete([this, callback] { AfterShow(callback); });
}

void BaseScreen::Hide(bool force, Callback callback) {
    onBeforeHide.Invoke();
    eng::ui::CanvasGroup* group = _canvasGroup.Get();
    if (force || !group) {
        SetOpacity(0);
        AfterHide(callback);
        return;
    }
    eng::tw::To<float>([this] { return GetOpacity(); }, [this](float a) { SetOpacity(a); }, 0.f, _hideDuration)
        .SetLink(group->GetEntity())
        .OnComplete([this, callback] { AfterHide(callback); });
}

void BaseScreen::AfterShow(const Callback& callback) {
    onAfterShow.Invoke();
    if (callback) callback();
}

void BaseScreen::AfterHide(const Callback& callback) {
    // Switched off only after the fade, and before listeners and the callback run.
    if (auto* object = _canvasObject.Get()) object->SetActive(false);
    onAfterHide.Invoke();
    if (callback) callback();
}

}  // namespace game
