#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace eng::ui {
class Slider;
class Text;
}  // namespace eng::ui

namespace game {

// Debug control: a slider that sets how many small balls every big ball bursts into, kept under
// "BallsCountDebug" and shown in a label.
class AddSmallBalls : public eng::Component {
public:
    static constexpr const char* KeyBallsCount = "BallsCountDebug";

    eng::Ref<eng::ui::Text> ballsCount;
    eng::Ref<eng::ui::Slider> slider;

    template <class B>
    static void Describe(B& b) {
        b.Field("ballsCount", &AddSmallBalls::ballsCount).Field("slider", &AddSmallBalls::slider);
    }

    void OnEnable() override;
    void OnDisable() override;

private:
    void Apply(int count);
    void OnSliderChanged(float value);

    eng::Subscription _sliderChanged;
};

}  // namespace game
