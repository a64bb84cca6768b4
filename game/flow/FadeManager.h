#pragma once
#include <functional>

#include "engine/core/Component.h"

namespace game {

// The black overlay over the game scene: faded out when a level starts, faded in before a reload.
// The alpha runs as a routine on game time; the overlay image is added with the UI.
class FadeManager : public eng::Component {
public:
    template <class B>
    static void Describe(B&) {}

    void FadeOut(float duration);
    void FadeIn(std::function<void()> callback, float delay, float duration);
    float GetAlpha() const { return _alpha; }
    bool IsBlockingInput() const { return _blocksInput; }

private:
    eng::Routine Fade(float delay, float target, float duration, std::function<void()> callback);

    float _alpha = 1.f;
    bool _blocksInput = true;
    eng::RoutineHandle _fade;
};

}  // namespace game
