/*
 * Opens and closes the settings panel and forwards its two switches to SettingsData. Init binds
 * the settings; without them the panel still opens, but the switches do nothing. Show connects the
 * buttons and Close releases them, with _shown keeping the two in alternation. The switch
 * positions are read from the settings each time instead of being stored here.
 */
#include "game/ui/SettingsPanel.h"

#include "engine/core/Entity.h"
#include "engine/render/Animator.h"
#include "engine/ui/Button.h"
#include "game/data/GameData.h"
#include "game/data/SettingsData.h"
#include "game/ui/BackgroundClickHandler.h"
#include "game/ui/GdprButton.h"

namespace game {

void SettingsPanel::Init() {
    // If GameData does not exist yet nothing is bound, and the overload taking the settings can
    // still be called later.
    if (GameData::HasInst()) Init(GameData::Inst().GetSettings());
}

void SettingsPanel::Init(SettingsData& settings) {
    _settingsData = &settings;
    // Without a button or its animator the reference is null, and only the visible switch is
    // skipped.
    _soundToggleAnimator.Reset(soundButton ? soundButton->GetComponent<eng::gfx::Animator>() : nullptr);
    _hapticToggleAnimator.Reset(hapticButton ? hapticButton->GetComponent<eng::gfx::Animator>() : nullptr);
}

void SettingsPanel::Show() {
    // A second Show would connect the buttons twice, and one tap on sound would then toggle it on
    // and straight off again.
    if (_shown) return;
    if (auto* gdpr = gdprButton.Get()) gdpr->UpdateState();
    if (auto* b = soundButton.Get()) _connections.push_back(b->OnClick.Subscribe([this] { ToggleSound(); }));
    if (auto* b = hapticButton.Get()) _connections.push_back(b->OnClick.Subscribe([this] { ToggleHaptic(); }));
    if (auto* b = closeButton.Get()) _connections.push_back(b->OnClick.Subscribe([this] { Close(); }));
    if (auto* back = backgroundClickHandler.Get()) back->onClick = [this] { Close(); };
    _shown = true;
    GetEntity().SetActive(true);
    // Comes before OnShow, so listeners find the switches already matching the settings.
    ShowToggles();
    OnShow.Invoke();
}

void SettingsPanel::Close() {
    if (!_shown) return;
    _connections.clear();
    if (auto* back = backgroundClickHandler.Get()) back->onClick = {};
    _shown = false;
    GetEntity().SetActive(false);
    // Fired last, when _shown is false and the connections are gone, so a listener can open the
    // panel again.
    OnHide.Invoke();
}

void SettingsPanel::ToggleSound() {
    if (!_settingsData) return;
    _settingsData->ToggleSound();
    // Reads the value back after the toggle, so the animator follows what the settings actually
    // hold.
    if (auto* a = _soundToggleAnimator.Get()) a->SetBool(ON, _settingsData->IsSoundOn());
}

void SettingsPanel::ToggleHaptic() {
    if (!_settingsData) return;
    _settingsData->ToggleHaptic();
    if (auto* a = _hapticToggleAnimator.Get()) a->SetBool(ON, _settingsData->IsHapticOn());
}

void SettingsPanel::ShowToggles() {
    if (!_settingsData) return;
    if (auto* a = _soundToggleAnimator.Get()) a->SetBool(ON, _settingsData->IsSoundOn());
    if (auto* a = _hapticToggleAnimator.Get()) a->SetBool(ON, _settingsData->IsHapticOn());
}

}  // namespace game
