#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace game {

// A pulsing scale: back and forth to 1.1 times the scale it started with, every 0.3 s, while pumping.
class PupmScale : public eng::Component {
public:
    static constexpr float PumpFactor = 1.1f;
    static constexpr float PumpDuration = 0.3f;

    template <class B>
    static void Describe(B&) {}

    void Start() override;
    void OnDestroy() override;
    void StartPump();
    void StopPump();
    bool IsPumping() const { return pump.IsPlaying(); }

private:
    eng::Vec3 _scale{1, 1, 1};
    eng::tw::Ease ease = eng::tw::Ease::InOutBounce;
    eng::tw::Tween pump;
};

}  // namespace game
