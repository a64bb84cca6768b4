#pragma once
#include <cstdint>

#include "engine/core/Event.h"
#include "game/data/PrefsBoolValue.h"

namespace game {

// The haptic and sound switches.
class SettingsData {
public:
    using Token = std::uint64_t;

    explicit SettingsData(eng::PrefsStore& store);

    // Raised with the new value when haptics are toggled. The settings live for the whole run, so a
    // scene object should hold the RAII subscription (or remove its token) when it goes away.
    [[nodiscard]] eng::Subscription SubscribeOnHapticSettingChanged(eng::Event<bool>::Handler handler);
    Token AddOnHapticSettingChanged(eng::Event<bool>::Handler handler);
    void RemoveOnHapticSettingChanged(Token token);

    bool IsHapticOn() const { return _hapticOn.GetValue(); }
    bool IsSoundOn() const { return _soundOn.GetValue(); }
    void ToggleHaptic();
    void ToggleSound();

private:
    eng::Event<bool> OnHapticSettingChanged;
    prefs::PrefsBoolValue _hapticOn;
    prefs::PrefsBoolValue _soundOn;
};

}  // namespace game
