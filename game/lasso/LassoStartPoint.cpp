/*
 * Drives a face through six blend-shape weights and eases the direction its eyes look in.
 * SetWeight stores each weight and passes it to the mesh, so later reads use the stored copy. The
 * two endless idle loops, the gaze and the happiness write separate weights and can run together.
 * After the first LookOn that is not immediate, Update keeps easing the gaze until an immediate
 * one stops it.
 */
#include "game/lasso/LassoStartPoint.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/geometry/Rng.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/ValueTweens.h"
#include "game/balls/BallsMaterialManager.h"

namespace game {

eng::Vec3 LassoStartPoint::GetPosition() const { return GetTransform().Position(); }

void LassoStartPoint::SetWeight(int index, float weight) {
    // Stored even when the face is missing, so the bounce tween still reads back what it wrote.
    _weights[static_cast<std::size_t>(index)] = weight;
    if (eng::gfx::SkinnedMesh* face = skinnedMeshRenderer.Get()) face->SetBlendShapeWeight(index, weight);
}

void LassoStartPoint::Start() {
    BallsMaterialManager* looks = BallsMaterialManager::Inst();
    eng::gfx::MeshRenderer* body = meshRenderer.Get();
    if (!looks || !body) return;
    if (auto material = looks->ObtainBigBallMaterial().Material) body->SetSharedMaterial(material);
}

void LassoStartPoint::OnCreate() {
    _idleAnimation0 = eng::tw::NewSequence();
    // The random pause is drawn once here, so one character repeats the same blink period while
    // different characters blink out of step.
    _idleAnimation0.Append(eng::tw::Value<float>(100, 0, 0.2f, [this](float v) { SetWeight(BlinkingIndex, v); }))
        .AppendInterval(eng::Rng::Global().Range(2.f, 4.f))
        .SetLoops(-1, eng::tw::LoopType::Restart)
        .SetLink(*this);
    auto bounceTo = [this](float to) {
        return eng::tw::To<float>([this] { return GetBlendShapeWeight(EyeBounceIndex); },
                                  [this](float v) { SetWeight(EyeBounceIndex, v); }, to, 0.25f);
    };
    // The sequence ends at 100, so it plays backwards on the next loop; a restart would make the
    // eyes jump.
    _idleAnimation1 = eng::tw::NewSequence();
    _idleAnimation1.AppendInterval(eng::Rng::Global().Range(0.5f, 1.f))
        .Append(bounceTo(100))
        .Append(bounceTo(0))
        .Append(bounceTo(100))
        .SetLoops(-1, eng::tw::LoopType::Yoyo)
        .SetLink(*this);
}

void LassoStartPoint::OnDestroy() {
    _idleAnimation0.Kill();
    _idleAnimation1.Kill();
}

void LassoStartPoint::ApplyGaze(eng::Vec2 g) {
    if (g.x < 0) {
        // The opposite weight is cleared in both branches, otherwise a glance to one side would
        // linger after the gaze crosses over.
        SetWeight(EyeToRightIndex, 100 * std::fabs(g.x));
        SetWeight(EyeToLeftIndex, 0);
    } else {
        SetWeight(EyeToLeftIndex, 100 * std::fabs(g.x));
        SetWeight(EyeToRightIndex, 0);
    }
    // Maps y from -1..1 to 0..100, so a level gaze sits at 50.
    SetWeight(EyeVerticalIndex, 100 * (g.y + 1) / 2);
}

void LassoStartPoint::LookOn(eng::Vec2 direction, bool immediately) {
    if (immediately) {
        _reachTargetLookDir = false;
        _prevLookDir = direction;
        ApplyGaze(direction.Normalized());
        return;
    }
    // An immediate look stores its direction unnormalized, so easing first brings it back to the
    // unit length that was shown.
    if (!_reachTargetLookDir) _prevLookDir = _prevLookDir.Normalized();
    _targetLookDir = direction;
    _reachTargetLookDir = true;
    // Takes a first step at once with the last frame's time; Update adds its own steps.
    EaseGaze(_frameDt);
}

void LassoStartPoint::EaseGaze(float dt) {
    const eng::Vec2 delta = _targetLookDir - _prevLookDir;
    const float len = delta.Length();
    // Moves one unit per second in a straight line: with dt 0.02 and a gap of 0.5, it advances
    // 0.02. Snapping when the gap is within dt prevents overshoot and a division by zero.
    _prevLookDir = len <= dt ? _targetLookDir : _prevLookDir + delta * (dt / len);
    ApplyGaze(_prevLookDir);
}

void LassoStartPoint::Update(float dt) {
    _frameDt = dt;
    if (_reachTargetLookDir) EaseGaze(dt);
}

void LassoStartPoint::UpdateHappiness(float rate) {
    SetWeight(HappyIndex, std::min(100.f, rate * 100));
    // The rate is kept uncapped although the weight stops at 100, so after a rate of 1.5 the face
    // stays fully happy for about 0.67 s of the decline.
    _lastHappinessRate = rate;
}

void LassoStartPoint::SetSuccessState(float delay) {
    auto& t = GetTransform();
    auto scaleTo = [&t](float to, float duration) {
        return eng::tw::To<float>([&t] { return t.LocalScale().x; }, [&t](float v) { t.SetLocalScale({v, v, v}); },
                                  to, duration)
            .SetEase(eng::tw::Ease::OutCirc);
    };
    eng::tw::NewSequence().AppendInterval(delay).Append(scaleTo(1.35f, 0.25f)).Append(scaleTo(1, 0.5f)).SetLink(*this);
}

void LassoStartPoint::Hide() { GetEntity().SetActive(false); }

void LassoStartPoint::SetFailState() {
    if (_lastHappinessRate > 0) StartRoutine(LowerHappiness());
}

eng::Routine LassoStartPoint::LowerHappiness() {
    while (_lastHappinessRate > 0) {
        co_await eng::wait::NextFrame();
        // Clamping at zero ends the loop; a rate of 1 fades in about 1.33 s.
        UpdateHappiness(std::max(0.f, _lastHappinessRate - 0.75f * eng::Time::Delta()));
    }
}

}  // namespace game
