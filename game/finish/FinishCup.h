/*
 * Declares the cup that the finish drives from outside: the owner passes in services and a target,
 * then reports counts, fill and gaze as balls arrive. The scene references are optional; a missing
 * one drops its own visual effect while the state still advances. The state gates most calls, and
 * the read-only getters expose the results.
 */
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Entity.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMesh.h"
#include "engine/routines/Routine.h"
#include "engine/tween/Sequence.h"
#include "game/balls/CollisionDetectorOnlyEnter.h"

namespace game {
class HapticService;
class SoundsManager;
}  // namespace game

namespace game {

// A cup style at the level's finish: it swallows balls, fills up, shows how many are still needed,
// watches the balls with its face and celebrates when the target is reached.
class FinishCup : public eng::Component {
public:
    // Nothing in this class goes back to Active, so a cup plays one stage.
    enum class State { Active = 0, Finished = 1, Failed = 2 };

    // CupFace stores its shapes at these indices in an array of six, so the two must change
    // together.
    static constexpr int HappyIndex = 0;
    static constexpr int BlinkingIndex = 1;
    static constexpr int EyeBounceIndex = 2;
    static constexpr int EyeVerticalIndex = 3;
    static constexpr int EyeToLeftIndex = 4;
    static constexpr int EyeToRightIndex = 5;
    static constexpr const char* FillAmountName = "_FillAmount";
    static constexpr const char* LightColorName = "_LightColor";
    // Seconds that must pass before SetCounter may show another number.
    static constexpr float CounterThrottle = 0.1f;

    eng::Ref<CollisionDetectorOnlyEnter> collisionDetector;
    // The transform that pumping and celebrating scale. Its resting scale is taken to be 1, which
    // is where both animations end.
    eng::Ref<eng::Entity> cupRendererHolder;
    eng::Ref<eng::gfx::MeshRenderer> cupRenderer;
    eng::Ref<eng::gfx::SkinnedMesh> skinnedMeshRenderer;
    eng::Ref<eng::Entity> ballsCounterText;

    template <class B>
    static void Describe(B& b) {
        b.Field("collisionDetector", &FinishCup::collisionDetector)
            .Field("cupRendererHolder", &FinishCup::cupRendererHolder)
            .Field("cupRenderer", &FinishCup::cupRenderer)
            .Field("skinnedMeshRenderer", &FinishCup::skinnedMeshRenderer)
            .Field("ballsCounterText", &FinishCup::ballsCounterText);
    }

    void OnCreate() override;
    void OnDestroy() override;

    void Init(SoundsManager* soundsManager, HapticService* hapticService);

    void SetTriggerListener(std::function<void(eng::phys::Collider&)> listener);
    // Set before the first Pump, whose speed depends on the share of this target already reached.
    void SetBallsToWinAmount(int count) { _finishBallsCount = count; }
    void SetCounter(int ballsLeftToWin);
    // The target at the start of the stage, in the counter's place, before any ball arrived.
    void ShowTarget(int ballsToWin);
    void SetZeroCounterAndFadeIn();
    void Pump();
    void UpdateCupFill(float fillPercentage);
    void ShowFailState();
    // Virtual so that a cup style can limit its eye movement.
    virtual void LookOnBalls(eng::Vec2 direction);

    State GetState() const { return _state; }
    bool IsFirstBall() const { return _isFirstBall; }
    float GetFillAmount() const { return _fillAmount; }
    int GetCountersCreated() const { return _countersCreated; }
    // The standing count over the cup, none once the target is reached.
    eng::Entity* GetCounter() const { return _counter.Get(); }
    int GetCelebrations() const { return _celebrations; }
    eng::gfx::MeshRenderer* CupRenderer() const { return cupRenderer.Get(); }
    eng::gfx::SkinnedMesh* SkinnedMeshRenderer() const { return skinnedMeshRenderer.Get(); }

protected:
    // Does nothing without a face, and the matching read then gives 0, so callers need no check.
    void SetFaceWeight(int index, float weight);
    float GetFaceWeight(int index) const;

private:
    void CreateCounter();
    eng::Routine AllowCounterLater();
    void StartIdleFace();

    // Kept as a member so Pump can tell whether one is running and the celebration can stop it.
    eng::tw::Sequence _pumpTween;
    eng::Ref<SoundsManager> _soundsManager;
    eng::Ref<HapticService> _instanceHapticService;
    eng::Ref<eng::Entity> _finalParticles;
    // Balls still needed, not balls received; Pump subtracts it from the target.
    int _ballsLeftToWin = 0;
    int _finishBallsCount = 0;
    bool _canCreateCounter = true;
    State _state = State::Active;
    bool _isFirstBall = false;
    float _fillAmount = 0;
    int _countersCreated = 0;
    eng::Ref<eng::Entity> _counter;
    int _celebrations = 0;
    eng::tw::Sequence _idleAnimation0;
    eng::tw::Sequence _idleAnimation1;
};

}  // namespace game
