#pragma once
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/routines/Routine.h"
#include "engine/tween/Sequence.h"

namespace game {

// The little character every loop starts at (when the start point is switched on): it looks at the
// finger, grows happy while the rope squeezes, sulks on failure and bounces on success.
class LassoStartPoint : public eng::Component {
public:
    static constexpr int HappyIndex = 0;
    static constexpr int BlinkingIndex = 1;
    static constexpr int EyeBounceIndex = 2;
    static constexpr int EyeVerticalIndex = 3;
    static constexpr int EyeToLeftIndex = 4;
    static constexpr int EyeToRightIndex = 5;

    eng::Vec3 GetPosition() const;
    void LookOn(eng::Vec2 direction, bool immediately);
    void UpdateHappiness(float rate);
    void SetSuccessState(float delay);
    void SetFailState();
    // Hides the character (the start point switch is off, or the lasso part is skipped).
    void Hide();

    float GetBlendShapeWeight(int index) const { return _weights[static_cast<std::size_t>(index)]; }
    float GetLastHappinessRate() const { return _lastHappinessRate; }

    void OnCreate() override;
    void OnDestroy() override;
    void Update(float dt) override;

private:
    void SetWeight(int index, float weight);
    void ApplyGaze(eng::Vec2 gaze);
    void EaseGaze(float dt);
    eng::Routine LowerHappiness();

    std::array<float, 6> _weights{};
    eng::tw::Sequence _idleAnimation0;
    eng::tw::Sequence _idleAnimation1;
    eng::Vec2 _prevLookDir{};
    eng::Vec2 _targetLookDir{};
    bool _reachTargetLookDir = false;
    float _lastHappinessRate = 0;
    float _frameDt = 1.f / 60.f;
};

}  // namespace game
