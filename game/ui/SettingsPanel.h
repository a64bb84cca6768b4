#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace eng::gfx {
class Animator;
}
namespace eng::ui {
class Button;
}

namespace game {

class BackgroundClickHandler;
class GdprButton;
class SettingsData;

// The sound and haptic switches (and the consent button where it applies). Everything it connects when
// it opens is disconnected when it closes, so reopening never doubles a reaction.
class SettingsPanel : public eng::Component {
public:
    // The toggles' animator switch.
    static constexpr const char* ON = "on";

    eng::Event<> OnHide;
    eng::Event<> OnShow;
    eng::Ref<eng::ui::Button> soundButton;
    eng::Ref<eng::ui::Button> hapticButton;
    eng::Ref<eng::ui::Button> closeButton;
    eng::Ref<GdprButton> gdprButton;
    eng::Ref<BackgroundClickHandler> backgroundClickHandler;

    template <class B>
    static void Describe(B& b) {
        b.Field("soundButton", &SettingsPanel::soundButton)
            .Field("hapticButton", &SettingsPanel::hapticButton)
            .Field("closeButton", &SettingsPanel::closeButton)
            .Field("gdprButton", &SettingsPanel::gdprButton)
            .Field("backgroundClickHandler", &SettingsPanel::backgroundClickHandler);
    }

    void Init();
    void Init(SettingsData& settings);
    void Show();
    void Close();
    bool IsShown() const { return _shown; }

private:
    void ToggleSound();
    void ToggleHaptic();
    void ShowToggles();

    eng::Ref<eng::gfx::Animator> _soundToggleAnimator;
    eng::Ref<eng::gfx::Animator> _hapticToggleAnimator;
    SettingsData* _settingsData = nullptr;
    std::vector<eng::Subscription> _connections;
    bool _shown = false;
};

}  // namespace game
