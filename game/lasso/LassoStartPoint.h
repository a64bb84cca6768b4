#pragma once
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMesh.h"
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

    eng::Ref<eng::gfx::SkinnedMesh> skinnedMeshRenderer;  // the face, driven by the weights below
    eng::Ref<eng::gfx::MeshRenderer> meshRenderer;        // the body, in the level's big-ball look

    template <class B>
    static void Describe(B& b) {
        b.Field("skinnedMeshRenderer", &LassoStartPoint::skinnedMeshRenderer)
            .Field("meshRenderer", &LassoStartPoint::meshRenderer);
    }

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
    void Start() override;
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
