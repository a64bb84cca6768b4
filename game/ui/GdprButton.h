#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace eng::ui {
class Button;
}

namespace game {

// Withdraws the consent given to the publisher SDK; shown only where consent rules apply to the player.
class GdprButton : public eng::Component {
public:
    eng::Ref<eng::ui::Button> button;

    template <class B>
    static void Describe(B& b) {
        b.Field("button", &GdprButton::button);
    }

    void OnCreate() override;
    // Active exactly when the SDK says consent rules apply.
    void UpdateState();

private:
    eng::Subscription _click;
};

}  // namespace game
