#pragma once
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/ui/RewardedButtonState.h"

namespace eng::gfx {
class Animator;
}

namespace game {

// The ad icon of a rewarded button; its animator shows a loader instead while no ad is ready.
class RewardedIconGroup : public eng::Component {
public:
    static constexpr std::string_view LoaderActive = "loaderActive";

    eng::Ref<eng::gfx::Animator> iconSwitchAnimator;

    template <class B>
    static void Describe(B& b) {
        b.Field("iconSwitchAnimator", &RewardedIconGroup::iconSwitchAnimator);
    }

    void SetState(RewardedButtonState state);
};

}  // namespace game
