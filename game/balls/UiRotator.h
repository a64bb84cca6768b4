#pragma once
#include "engine/core/Component.h"

namespace game {

// Spins its object clockwise at speed degrees per real second (a loading spinner that turns while the
// game stands still).
class UiRotator : public eng::Component {
public:
    float speed = 2;

    template <class B>
    static void Describe(B& b) {
        b.Field("speed", &UiRotator::speed);
    }

    void Update(float dt) override;
};

}  // namespace game
