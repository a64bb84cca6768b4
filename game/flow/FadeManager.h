#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng::ui {
class Image;
}

namespace game {

// The black overlay over the game scene and its screens: faded out when a level starts, faded in before
// a reload. While it catches input (from FadeIn on, until FadeOut) its image takes every pointer, so
// nothing below can be touched. The alpha runs as a routine on game time.
class FadeManager : public eng::Component {
public:
    eng::Ref<eng::ui::Image> fadePanel;

    template <class B>
    static void Describe(B& b) {
        b.Field("fadePanel", &FadeManager::fadePanel);
    }

    void OnCreate() override { Apply(); }
    void FadeOut(float duration);
    void FadeIn(std::function<void()> callback, float delay, float duration);
    float GetAlpha() const { return _alpha; }
    bool IsBlockingInput() const { return _blocksInput; }

private:
    eng::Routine Fade(float delay, float target, float duration, std::function<void()> callback);
    void Apply();

    float _alpha = 1.f;
    bool _blocksInput = true;
    eng::RoutineHandle _fade;
};

}  // namespace game
