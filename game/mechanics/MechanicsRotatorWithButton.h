#pragma once
#include "game/mechanics/MechanicsRotator.h"

namespace game {

// A rotator with a push cap: the cap dips on each release before the turn; locked, it stays raised.
class MechanicsRotatorWithButton : public MechanicsRotator {
public:
    eng::Ref<eng::gfx::Renderer> button;

    template <class B>
    static void Describe(B& b) {
        MechanicsRotator::Describe(b);
        b.Field("button", &MechanicsRotatorWithButton::button);
    }

    void OnColliderPointerUp(bool stillOver) override;

protected:
    void Lock() override;

private:
    eng::tw::Sequence _capTween;
};

}  // namespace game
