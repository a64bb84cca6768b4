#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng::ui {
class Image;
}

namespace game {

// One slot of the heads-up key row: an empty and a filled key picture.
class KeyController : public eng::Component {
public:
    eng::Ref<eng::ui::Image> unfilled;
    eng::Ref<eng::ui::Image> filled;

    template <class B>
    static void Describe(B& b) {
        b.Field("unfilled", &KeyController::unfilled).Field("filled", &KeyController::filled);
    }

    bool IsFilled() const;
    // A slot that becomes filled while not instant pulses.
    void SetFilled(bool isFilled, bool instant);
};

}  // namespace game
