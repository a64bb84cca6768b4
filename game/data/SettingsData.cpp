/*
 * Keeps two stored switches and tells listeners about one of them. Each toggle reads the current
 * value, flips it and saves it; the haptic toggle then raises its event, while the sound toggle
 * writes a log line and raises none.
 */
#include "game/data/SettingsData.h"

#include "engine/core/Log.h"

namespace game {

SettingsData::SettingsData(eng::PrefsStore& store)
    : _hapticOn(store, "SettingsHapticOn", false), _soundOn(store, "SettingsSoundOn", true) {}

eng::Subscription SettingsData::SubscribeOnHapticSettingChanged(eng::Event<bool>::Handler handler) {
    return OnHapticSettingChanged.Subscribe(std::move(handler));
}

SettingsData::Token SettingsData::AddOnHapticSettingChanged(eng::Event<bool>::Handler handler) {
    return OnHapticSettingChanged.Add(std::move(handler));
}

void SettingsData::RemoveOnHapticSettingChanged(Token token) { OnHapticSettingChanged.Remove(token); }

void SettingsData::ToggleHaptic() {
    const bool value = !_hapticOn.GetValue();
    _hapticOn.SetValue(value);
    // Raised after the save, so a handler that asks IsHapticOn gets the same value it was passed.
    OnHapticSettingChanged.Invoke(value);
}

void SettingsData::ToggleSound() {
    const bool value = !_soundOn.GetValue();
    eng::Log::Info(std::string("Change on ") + (value ? "True" : "False"));
    _soundOn.SetValue(value);
}

}  // namespace game
