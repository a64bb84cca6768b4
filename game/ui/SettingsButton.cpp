/*
 * Shows the settings button while the session waits for drawing and fades it out otherwise. State
 * changes run Check, while draw input calls Hide directly. The _shown flag makes repeated calls to
 * Show or Hide do nothing, and both leave the animation to FadeTo. The session is kept as a plain
 * pointer, so it has to outlive its use here.
 */
#include "game/ui/SettingsButton.h"

#include "engine/core/Entity.h"
#include "engine/tween/ValueTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/session/SessionData.h"
#include "game/ui/SettingsPanel.h"

namespace game {

void SettingsButton::Init(SettingsPanel& settingsPanel, SessionData& sessionData) {
    _sessionData = &sessionData;
    _panel.Reset(&settingsPanel);
    // Assumes the button starts visible. Were this false, the Check below could not hide it,
    // because Hide returns early when _shown is false.
    _shown = true;
    // Subscribed here as well as in Show, which returns early while _shown is true.
    _drawInput = sessionData.SubscribeOnDrawInput([this] { Hide(); });
    _stateChanged = sessionData.OnStateChanged.Subscribe([this] { Check(); });
    if (auto* b = btn.Get())
        _click = b->OnClick.Subscribe([this] {
            if (auto* panel = _panel.Get()) panel->Show();
        });
    Check();
}

void SettingsButton::OnDestroy() { _fade.Kill(); }

void SettingsButton::Check() {
    if (!_sessionData) return;
    const SessionData& s = *_sessionData;
    // Only the current phase's own state counts; any game state other than BorderPhase is judged
    // by the lasso phase.
    const bool waitsForDrawing = s.GetGameState() == GameState::BorderPhase ? s.IsBorderPhaseState(BorderPhaseState::Draw)
                                                                            : s.IsLassoPhaseState(LassoPhaseState::Draw);
    if (waitsForDrawing)
        Show();
    else
        Hide();
}

void SettingsButton::Show() {
    if (_shown || !_sessionData) return;
    _drawInput = _sessionData->SubscribeOnDrawInput([this] { Hide(); });
    GetEntity().SetActive(true);
    FadeTo(1.f, false);
    _shown = true;
}

void SettingsButton::Hide() {
    if (!_shown) return;
    _drawInput = {};
    FadeTo(0.f, true);
    _shown = false;
}

void SettingsButton::FadeTo(float alpha, bool deactivateAtEnd) {
    // Without this, a Show during a fade-out would still be followed by that fade's deactivation.
    _fade.Kill();
    eng::ui::Image* img = image.Get();
    if (!img) {
        // With no image there is nothing to fade, so hiding takes effect at once.
        if (deactivateAtEnd) GetEntity().SetActive(false);
        return;
    }
    eng::Ref<eng::ui::Image> target(img);
    // Starts from the current alpha, so a fade-out interrupted at 0.4 turns back from 0.4 without
    // a jump.
    _fade = eng::tw::To<float>([target] { return target ? target->color.a : 0.f; },
                               [target](float a) {
                                   if (target) target->color = {1, 1, 1, a};
                               },
                               alpha, FadeDuration);
    _fade.SetLink(*this);
    if (deactivateAtEnd) _fade.OnComplete([this] { GetEntity().SetActive(false); });
}

}  // namespace game
