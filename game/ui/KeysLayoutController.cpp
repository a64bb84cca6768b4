/*
 * Drives the row of key slots and its opacity. Init fills the slots from the saved key amount
 * without pulses, and later counts go through SetFilledCount. Show and Hide share one fade, so the
 * latest call wins. A key in flight gets its destination from GetKeyTargetScreenPoint.
 */
#include "game/ui/KeysLayoutController.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/tween/ValueTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/data/GameData.h"
#include "game/ui/KeyController.h"

namespace game {

void KeysLayoutController::Init() {
    SetFilledCount(GameData::Inst().GetChestRoomData().GetKeysAmount(), true);
}

void KeysLayoutController::Show() { FadeTo(1.f, 0.25f, 0.f); }
void KeysLayoutController::Hide(float delay) { FadeTo(0.f, 1.f, delay); }

void KeysLayoutController::FadeTo(float alpha, float duration, float delay) {
    eng::ui::CanvasGroup* group = _canvasGroup.Get();
    if (!group) return;
    // Two running fades would both write the same alpha. The new one starts from the current
    // value, so reversing halfway does not jump.
    _fade.Kill();
    _fade = eng::tw::To<float>([group] { return group->alpha; }, [group](float a) { group->alpha = a; }, alpha,
                               duration)
                .SetDelay(delay)
                .SetLink(group->GetEntity());
}

float KeysLayoutController::Opacity() const {
    const eng::ui::CanvasGroup* group = _canvasGroup.Get();
    // Without a group nothing fades, so the row counts as opaque.
    return group ? group->alpha : 1.f;
}

void KeysLayoutController::SetFilledCount(int count, bool instant) {
    // A count above the number of slots fills them all; zero or less empties them.
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (KeyController* key = keys[i].Get()) key->SetFilled(static_cast<int>(i) < count, instant);
}

int KeysLayoutController::FilledCount() const {
    return static_cast<int>(std::count_if(keys.begin(), keys.end(), [](const auto& key) {
        return key && key->IsFilled();
    }));
}

KeyController* KeysLayoutController::GetKeyTarget(int keyOrdinal) const {
    if (keys.empty()) return nullptr;
    // With three slots, ordinal 2 gives index 1, 0 gives index 0 and 7 gives index 2.
    const int index = std::clamp(keyOrdinal - 1, 0, static_cast<int>(keys.size()) - 1);
    return keys[static_cast<std::size_t>(index)].Get();
}

eng::Vec2 KeysLayoutController::GetKeyTargetScreenPoint(int keyOrdinal) const {
    const KeyController* key = GetKeyTarget(keyOrdinal);
    // Without a slot, the row's own centre serves as the target.
    const eng::Entity& slot = key ? key->GetEntity() : GetEntity();
    if (const auto* rect = slot.GetComponent<eng::ui::RectTransform>()) return rect->ScreenRect().Center();
    return {};
}

}  // namespace game
