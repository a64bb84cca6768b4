/*
 * Plays one cup's part in a stage, from idle face to win or fail. While the cup is active,
 * arriving balls update the count, pump the body and raise the fill, which also widens the smile.
 * Reaching the target or failing moves the state on, after which counting, pumping and filling
 * stop. Animations are linked to an entity and reach their targets through references checked on
 * use, since the objects may go first.
 */
#include "game/finish/FinishCup.h"

#include <algorithm>
#include <random>

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SkinnedMesh.h"
#include "engine/tween/ShakeTweener.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/ValueTweens.h"
#include "game/balls/CollisionDetectorOnlyEnter.h"
#include "game/finish/FloatingCounter.h"
#include "game/finish/FinishLook.h"
#include "game/services/HapticService.h"
#include "game/services/SoundsManager.h"

namespace game {

namespace {
float RandomRange(float a, float b) {
    auto* tweens = eng::tw::Tweens::Current();
    // Used only when no tween system is current; its fixed seed gives the same sequence on every
    // run.
    static std::mt19937 fallback{7u};
    // The distribution needs its lower bound first, so the arguments may come in either order.
    std::uniform_real_distribution<float> d(std::min(a, b), std::max(a, b));
    return d(tweens ? tweens->Random() : fallback);
}
}  // namespace

void FinishCup::OnCreate() {
    if (eng::Entity* text = ballsCounterText.Get()) text->SetActive(false);
    // The particles are looked up under the parent, beside the cup. If they are not found the
    // reference stays empty and the win plays without them.
    if (eng::Transform* parent = GetTransform().Parent())
        if (eng::Entity* final = parent->GetEntity().FindChild("FinalParticles/StarParticles"))
            _finalParticles.Reset(final);
    StartIdleFace();
}

void FinishCup::OnDestroy() {
    _idleAnimation0.Kill();
    _idleAnimation1.Kill();
    _pumpTween.Kill();
}

void FinishCup::StartIdleFace() {
    if (!skinnedMeshRenderer) return;
    eng::Ref<eng::gfx::SkinnedMesh> face = skinnedMeshRenderer;
    auto weight = [face](int index, float to, float duration) {
        return eng::tw::To<float>([face, index] { return face ? face->GetBlendShapeWeight(index) : 0.f; },
                                  [face, index](float w) {
                                      if (auto* f = face.Get()) f->SetBlendShapeWeight(index, w);
                                  },
                                  to, duration);
    };
    _idleAnimation0 = eng::tw::NewSequence();
    // Starts at 100, so the eyes shut at once and open over 0.2 seconds.
    _idleAnimation0.Append(eng::tw::Value<float>(100.f, 0.f, 0.2f, [face](float w) {
        if (auto* f = face.Get()) f->SetBlendShapeWeight(BlinkingIndex, w);
    }));
    // The pause is drawn once per cup, so a cup keeps its own rhythm while different cups drift
    // apart.
    _idleAnimation0.AppendInterval(RandomRange(2.f, 4.f)).SetLoops(-1).SetLink(GetEntity());
    _idleAnimation1 = eng::tw::NewSequence();
    _idleAnimation1.AppendInterval(RandomRange(0.5f, 1.f))
        .Append(weight(EyeBounceIndex, 100.f, 0.25f))
        .Append(weight(EyeBounceIndex, 0.f, 0.25f))
        .Append(weight(EyeBounceIndex, 100.f, 0.25f))
        .Append(weight(EyeBounceIndex, 0.f, 0.25f));
    // Yoyo plays the bounces backwards on every second pass, so the opening pause also ends the
    // return pass.
    _idleAnimation1.SetLoops(-1, eng::tw::LoopType::Yoyo).SetLink(GetEntity());
}


void FinishCup::Init(SoundsManager* soundsManager, HapticService* hapticService) {
    _soundsManager.Reset(soundsManager);
    _instanceHapticService.Reset(hapticService);
}

void FinishCup::SetTriggerListener(std::function<void(eng::phys::Collider&)> listener) {
    if (auto* detector = collisionDetector.Get()) detector->SetTriggerListener(std::move(listener));
}

void FinishCup::SetFaceWeight(int index, float weight) {
    if (auto* face = skinnedMeshRenderer.Get()) face->SetBlendShapeWeight(index, weight);
}

float FinishCup::GetFaceWeight(int index) const {
    auto* face = skinnedMeshRenderer.Get();
    return face ? face->GetBlendShapeWeight(index) : 0.f;
}

void FinishCup::SetCounter(int ballsLeftToWin) {
    if (_state != State::Active) return;
    _ballsLeftToWin = ballsLeftToWin;
    if (HapticService* haptic = _instanceHapticService.Get()) haptic->MakeBallInCup();
    // Despite the name this stays true after the first counted ball.
    _isFirstBall = true;
    // The number is stored on each call, but the counter is shown at most once per throttle
    // interval.
    if (_canCreateCounter) CreateCounter();
}

// Skips the haptic tick and the throttle, and leaves IsFirstBall as it was, because no ball has
// arrived.
void FinishCup::ShowTarget(int ballsToWin) {
    if (_state != State::Active) return;
    _ballsLeftToWin = ballsToWin;
    if (eng::Entity* text = ballsCounterText.Get())
        if (FloatingCounter::ShowInPlace(*text, _counter, ballsToWin)) ++_countersCreated;
}

void FinishCup::CreateCounter() {
    // Closed before the routine starts; the routine opens it again 0.1 seconds later.
    _canCreateCounter = false;
    StartRoutine(AllowCounterLater());
    if (eng::Entity* text = ballsCounterText.Get())
        if (FloatingCounter::ShowInPlace(*text, _counter, _ballsLeftToWin)) ++_countersCreated;
}

eng::Routine FinishCup::AllowCounterLater() {
    co_await eng::wait::Seconds(CounterThrottle);
    _canCreateCounter = true;
}

void FinishCup::SetZeroCounterAndFadeIn() {
    if (_state != State::Active) return;
    // Set before anything plays, so a second call returns early and the celebration runs once.
    _state = State::Finished;
    ++_celebrations;
    FloatingCounter::Hide(_counter);
    // The pump scales the same holder and would fight the celebration, so it is stopped before the
    // scale is read below.
    _pumpTween.Kill();
    eng::Entity* holder = cupRendererHolder.Get();
    // With nothing to animate, the particles, haptics and sound still play, just without the
    // build-up.
    if (!holder) {
        if (auto* fx = _finalParticles ? _finalParticles->GetComponent<eng::gfx::ParticleEffect>() : nullptr) fx->Play();
        if (HapticService* h = _instanceHapticService.Get()) h->SetFinishCup();
        if (SoundsManager* s = _soundsManager.Get()) s->WinState();
        return;
    }
    eng::Transform& t = holder->GetTransform();
    const eng::Vec3 s = t.LocalScale();
    eng::Ref<eng::Entity> particles = _finalParticles;
    eng::Ref<HapticService> haptic = _instanceHapticService;
    eng::Ref<SoundsManager> sounds = _soundsManager;
    eng::tw::Sequence seq = eng::tw::NewSequence();
    // Timeline in seconds: squash and shake to 0.4, stretch to 0.5, then the effects fire as the
    // scale settles by 0.7. The two inserted moves overlap this, lifting the cup from 0.4 to 0.6
    // and landing it at 0.75.
    seq.Append(eng::tw::Scale(t, {1.05f * s.x, 0.9f * s.y, 0.6f * s.z}, 0.4f))
        .Join(eng::tw::ShakePosition(t, 0.4f, 0.3f, 10, 90.f, false, true))
        .Append(eng::tw::Scale(t, {0.8f * s.x, 1.3f * s.y, 0.6f * s.z}, 0.1f))
        .AppendCallback([particles, haptic, sounds] {
            if (auto* fx = particles ? particles->GetComponent<eng::gfx::ParticleEffect>() : nullptr) fx->Play();
            if (HapticService* h = haptic.Get()) h->SetFinishCup();
            if (SoundsManager* s = sounds.Get()) s->WinState();
        })
        .Append(eng::tw::Scale(t, {1, 1, 1}, 0.2f))
        .Insert(0.4f, eng::tw::LocalMoveY(t, 1.f, 0.2f).SetEase(eng::tw::Ease::OutCirc))
        .Insert(0.6f, eng::tw::LocalMoveY(t, 0.f, 0.15f).SetEase(eng::tw::Ease::InCirc));
    eng::Ref<eng::Entity> holderRef(holder);
    // The idle breathing waits for completion because it scales the same transform; one breath
    // takes two seconds.
    seq.OnComplete([holderRef] {
        eng::Entity* h = holderRef.Get();
        if (!h) return;
        eng::tw::Sequence idle = eng::tw::NewSequence();
        idle.Append(eng::tw::Scale(h->GetTransform(), {1.035f, 0.97f, 1.f}, 1.f).SetEase(eng::tw::Ease::InCirc))
            .Append(eng::tw::Scale(h->GetTransform(), {1, 1, 1}, 1.f).SetEase(eng::tw::Ease::OutCirc));
        idle.SetLoops(-1).SetLink(*h);
    });
    seq.SetLink(*holder);
}

void FinishCup::ShowFailState() {
    if (_state != State::Active) return;
    _state = State::Failed;
    auto* renderer = cupRenderer.Get();
    if (!renderer) return;
    eng::Ref<eng::gfx::MeshRenderer> ref(renderer);
    auto blink = [ref](float to, float duration) {
        // Each call starts at the opposite end, so the four calls chain without a jump: white to
        // red, back, red again and a slower return, 0.875 seconds in all.
        return eng::tw::Value<float>(1.f - to, to, duration, [ref](float k) {
            if (auto* r = ref.Get())
                r->params.SetColor(LightColorName, eng::Lerp(eng::Color::White(), eng::Color{1, 0, 0, 1}, k));
        });
    };
    eng::tw::Sequence seq = eng::tw::NewSequence();
    seq.Append(blink(1, 0.175f)).Append(blink(0, 0.175f)).Append(blink(1, 0.175f)).Append(blink(0, 0.35f).SetEase(eng::tw::Ease::OutCirc));
    seq.SetLink(GetEntity());
}

void FinishCup::Pump() {
    // A pump already running is left to finish, so quick arrivals do not restart it from a
    // half-scaled shape.
    if (_state != State::Active || _pumpTween.IsActive()) return;
    eng::Entity* holder = cupRendererHolder.Get();
    if (!holder) return;
    // Quicker as the cup fills; a zero target counts as full.
    const float k = _finishBallsCount > 0
                        ? (static_cast<float>(_finishBallsCount - _ballsLeftToWin) / static_cast<float>(_finishBallsCount)) *
                                  -0.2f +
                              0.7f
                        : 0.5f;
    eng::Transform& t = holder->GetTransform();
    _pumpTween = eng::tw::NewSequence();
    // With a target of 10 and 5 left, k is 0.5 * -0.2 + 0.7 = 0.6, so the three steps last 0.06,
    // 0.12 and 0.06 seconds.
    _pumpTween.Append(eng::tw::Scale(t, {1.1f, 0.95f, 1.f}, 0.1f * k))
        .Append(eng::tw::Scale(t, {0.95f, 1.05f, 1.f}, 0.2f * k))
        .Append(eng::tw::Scale(t, {1.f, 1.f, 1.f}, 0.1f * k));
    _pumpTween.SetLink(*holder);
}

void FinishCup::UpdateCupFill(float fillPercentage) {
    // Comes before the state check, so a ball landing after the win or fail is still heard; a fill
    // of zero is silent.
    if (fillPercentage > 0)
        if (SoundsManager* sounds = _soundsManager.Get()) sounds->ScaleCup(_finishBallsCount);
    if (_state != State::Active) return;
    _fillAmount = fillPercentage;
    if (auto* r = cupRenderer.Get()) r->params.SetFloat(FillAmountName, fillPercentage);
    // Blend weights run to 100, so a fill of 0.4 gives a happy weight of 40.
    SetFaceWeight(HappyIndex, fillPercentage * 100.f);
}

void FinishCup::LookOnBalls(eng::Vec2 direction) {
    const FinishLook look = FinishLook::Eval(direction, 100.f, 100.f);
    SetFaceWeight(EyeToLeftIndex, look.left);
    SetFaceWeight(EyeToRightIndex, look.right);
    SetFaceWeight(EyeVerticalIndex, look.vertical);
}

}  // namespace game
