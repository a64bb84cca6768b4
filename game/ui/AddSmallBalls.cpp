/*
 * Links a debug slider to the number of small balls and keeps the choice in the preferences.
 * Enabling restores the stored count, or the slider's own value if none is stored; later slider
 * moves are saved and applied through the same Apply.
 */
#include "game/ui/AddSmallBalls.h"

#include <string>

#include "engine/prefs/PrefsStore.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/balls/BigBall.h"
#include "game/data/GameData.h"

namespace game {


void AddSmallBalls::OnEnable() {
    eng::ui::Slider* s = slider.Get();
    if (!s) return;
    _sliderChanged = s->OnValueChanged.Subscribe([this](float value) { OnSliderChanged(value); });
    const int count = GameData::Inst().GetPrefsStore().GetInt(KeyBallsCount, static_cast<int>(s->GetValue()));
    Apply(count);
    // Set without notifying, so restoring the value does not run OnSliderChanged and write it
    // back.
    s->SetValueWithoutNotify(static_cast<float>(count));
}

void AddSmallBalls::OnDisable() { _sliderChanged.Reset(); }

void AddSmallBalls::OnSliderChanged(float value) {
    // The fraction is dropped: 7.9 gives 7.
    const int count = static_cast<int>(value);
    GameData::Inst().GetPrefsStore().SetInt(KeyBallsCount, count);
    Apply(count);
}

void AddSmallBalls::Apply(int count) {
    BigBall::SmallBallsCapacity = count;
    if (auto* label = ballsCount.Get()) label->SetText(std::to_string(count));
}

}  // namespace game
