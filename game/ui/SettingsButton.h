#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace eng::ui {
class Button;
class Image;
}  // namespace eng::ui

namespace game {

class SessionData;
class SettingsPanel;

// The heads-up settings entry: there while the player may still start drawing in the current phase,
// fading away at the touch that starts the drawing and back when the next stage waits for it.
class SettingsButton : public eng::Component {
public:
    static constexpr float FadeDuration = 0.1f;

    eng::Ref<eng::ui::Image> image;
    eng::Ref<eng::ui::Button> btn;

    template <class B>
    static void Describe(B& b) {
        b.Field("image", &SettingsButton::image).Field("btn", &SettingsButton::btn);
    }

    void Init(SettingsPanel& settingsPanel, SessionData& sessionData);
    void OnDestroy() override;
    bool IsShown() const { return _shown; }

private:
    void Check();
    void Show();
    void Hide();
    void FadeTo(float alpha, bool deactivateAtEnd);

    SessionData* _sessionData = nullptr;
    eng::Ref<SettingsPanel> _panel;
    bool _shown = false;
    eng::Subscription _drawInput;
    eng::Subscription _stateChanged;
    eng::Subscription _click;
    eng::tw::Tween _fade;
};

}  // namespace game
