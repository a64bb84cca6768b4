#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "game/session/ChestKeysRow.h"

namespace eng::ui {
class CanvasGroup;
}

namespace game {

class KeyController;

// The heads-up row of chest key slots, filled from the stored key count and faded in while a collected
// key flies to it.
class KeysLayoutController : public eng::Component, public ChestKeysRow {
public:
    std::vector<eng::Ref<KeyController>> keys;
    eng::Ref<eng::ui::CanvasGroup> _canvasGroup;

    template <class B>
    static void Describe(B& b) {
        b.Field("keys", &KeysLayoutController::keys).Field("canvasGroup", &KeysLayoutController::_canvasGroup);
    }

    void Init();
    void Show() override;
    void Hide(float delay) override;
    // Slot i is filled when i < count.
    void SetFilledCount(int count, bool instant) override;
    // The slot of a 1-based key ordinal, capped to the first and last slots; none without slots.
    KeyController* GetKeyTarget(int keyOrdinal) const;
    eng::Vec2 GetKeyTargetScreenPoint(int keyOrdinal) const override;
    int FilledCount() const;
    float Opacity() const;

private:
    void FadeTo(float alpha, float duration, float delay);

    eng::tw::Tween _fade;
};

}  // namespace game
