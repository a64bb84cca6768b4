#pragma once
#include "engine/content/FieldTraits.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng::ui {
class RectTransform;
}

namespace game {

// Settings for testers. DebugIphoneNotch simulates a phone's notch and home bar on the desktop: the
// reported safe area keeps clear of them (so the safe-area panels move) and a dark notch is drawn over
// the top edge. LASSODROP_DEBUG_NOTCH=1 or 0 overrides the authored value.
class DebugSettings : public eng::Component {
public:
    enum class RewardedBehaviour { Available = 0, NotAvailable = 1 };
    // The simulated insets, as fractions of the screen height (a notched phone's top and bottom bars).
    static constexpr float NotchTop = 132.f / 2436.f;
    static constexpr float NotchBottom = 102.f / 2436.f;

    bool DebugIphoneNotch = false;
    RewardedBehaviour EditorRewardedBehaviour = RewardedBehaviour::Available;
    // The drawn notch; optional.
    eng::Ref<eng::ui::RectTransform> notch;

    template <class B>
    static void Describe(B& b) {
        b.Field("DebugIphoneNotch", &DebugSettings::DebugIphoneNotch)
            .Field("EditorRewardedBehaviour", &DebugSettings::EditorRewardedBehaviour)
            .Field("notch", &DebugSettings::notch);
    }

    // The registered settings, or none.
    static DebugSettings* Inst();
    // Registers this one when none is registered.
    void Init();

    void OnCreate() override;
    void Update(float dt) override;
    void OnDestroy() override;

    void SetDebugIphoneNotch(bool on);

private:
    void ApplyNotch();

    eng::Vec2 _appliedFor{-1, -1};
    bool _applied = false;
};

}  // namespace game

LASSODROP_ENUM_NAMES(game::DebugSettings::RewardedBehaviour, "Available", "NotAvailable");
