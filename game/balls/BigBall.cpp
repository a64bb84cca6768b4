/*
 * Runs a big ball from its set-up to its burst. Start gives it the level's look and reports it to
 * a lasso chunk; Explode then starts a routine that swells the ball, plays splashes and sound,
 * calls the listener, scatters small balls and destroys the object. The failure blink is a
 * separate tween sequence. Sounds depend on the manager found in Start, and the code does without
 * it when there is none.
 */
#include "game/balls/BigBall.h"

#include "engine/core/Scene.h"
#include "engine/geometry/Rng.h"
#include "engine/physics/Body.h"
#include "game/balls/BallsManager.h"
#include "game/balls/BallsMaterialManager.h"
#include "game/balls/ObjectsSizeSettings.h"
#include "game/balls/SmallBall.h"
#include "game/level/ChunkedLevel.h"
#include "game/session/PlayContext.h"
#include "game/session/SessionData.h"
#include "game/level/LassoChunk.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/ValueTweens.h"
#include "game/services/SoundsManager.h"

namespace game {

void BigBall::OnCreate() {
    // References set by the content win; the lookup on the entity fills in the missing ones.
    if (!collider) collider = GetComponent<eng::phys::CircleCollider>();
    if (!meshRenderer) meshRenderer = GetComponent<eng::gfx::MeshRenderer>();
}

void BigBall::Start() {
    auto& t = GetTransform();
    const eng::Vec3 p = t.LocalPosition();
    t.SetLocalPosition({p.x, p.y, 0.5f});
    // The level's big-ball look, when the looks are loaded.
    if (BallsMaterialManager* looks = BallsMaterialManager::Inst(); looks && meshRenderer)
        if (auto material = looks->ObtainBigBallMaterial().Material) meshRenderer->SetSharedMaterial(material);
    PlayContext* gm = Context();
    _soundsManager = SoundsManager::Find(gm, GetScene());
    // A chunk above the ball in the hierarchy is preferred; the current level's is used only when
    // there is none.
    LassoChunk* chunk = GetEntity().GetComponentInParent<LassoChunk>();
    if (!chunk && gm && gm->GetSession() && gm->GetSession()->GetCurrentLevel())
        chunk = gm->GetSession()->GetCurrentLevel()->GetLassoChunk();
    if (chunk) chunk->RegisterBigBall(*this);
}

void BigBall::SetInsideLasso() {
    _insideLasso = true;
    OnInsideLassoEvent.Invoke();
}

void BigBall::Explode(std::function<void()> listener) {
    // A second call is ignored, and its listener is dropped with it.
    if (_exploding) return;
    _exploding = true;
    _listener = std::move(listener);
    StartRoutine(Burst());
}

eng::Routine BigBall::Burst() {
    auto& t = GetTransform();
    const float origScale = t.LocalScale().x;
    bool done = false;
    eng::tw::Value<float>(origScale, 2 * origScale, 0.5f,
                          [this, origScale](float v) {
                              GetTransform().SetLocalScale({v, v, v});
                              // The radius shrinks as the scale grows, so the collider keeps its
                              // size in the world while the picture doubles: at twice the scale it
                              // is 0.25, and 0.25 * 2 = 0.5.
                              if (collider) collider->SetRadius(0.5f / (v / origScale));
                          })
        .SetEase(eng::tw::Ease::InCirc)
        .OnComplete([&done] { done = true; })
        .SetLink(*this);
    // Fires as the swelling begins, not when it ends; the routine waits for the tween after it.
    OnFinalEvent.Invoke();
    co_await eng::wait::Until([&done] { return done; });

    eng::Scene& scene = GetScene();
    const eng::Vec3 pos = t.Position();
    if (splashTemplate0) scene.Instantiate(*splashTemplate0, pos, eng::Quat::Identity());
    if (_soundsManager) _soundsManager->BurstBalls(false);
    if (splashTemplate1) scene.Instantiate(*splashTemplate1, pos, eng::Quat::Identity());

    // The listener runs before the small balls exist, so it cannot count them.
    if (_listener) _listener();

    if (BallsManager* manager = BallsManager::Find(Context(), scene)) {

        const auto& sizes = *ObjectsSizeSettings::Current;
        // The small balls go under this ball's parent, not under the ball, and so outlive it.
        auto balls = manager->CreateBallsOnBigBallExplosion(GetEntity().Parent(), pos, SmallBallsCapacity,
                                                            manager->GetSelectedBallStyles());
        for (SmallBall* ball : balls) {
            ball->SetBallScale(sizes.SmallBallSpawnScale);
            ball->GrowTo(eng::Rng::Global().Range(sizes.SmallBallMinScale, sizes.SmallBallMaxScale), 0.8f);
            if (auto* body = ball->GetBody()) {
                // The push grows with the distance from the centre: a ball 0.5 away gets half the
                // impulse of one 1 away, and one exactly at the centre gets none.
                const eng::Vec2 away = (ball->GetTransform().Position() - pos).XY();
                body->AddForce(away * ExplosionImpulse, eng::phys::ForceMode::Impulse);
            }
        }
    }
    // Comes last, as the steps above still use this object's transform, parent and members.
    scene.Destroy(GetEntity());
}

void BigBall::ShowFailureState(float delay) {
    // The end colour is the ball's own look; the blink runs on the renderer's own material.
    if (meshRenderer && meshRenderer->SharedMaterial()) _endColor = meshRenderer->SharedMaterial()->GetColor("_LightColor");
    OnFailureStateEvent.Invoke();
    constexpr eng::Color Red{1, 0, 0, 1};
    constexpr float Part = 0.175f;
    auto to = [this](eng::Color c) {
        return eng::tw::To<eng::Color>(
            [this] { return meshRenderer ? meshRenderer->GetMaterial().GetColor("_LightColor") : _endColor; },
            [this](eng::Color v) {
                if (meshRenderer) meshRenderer->GetMaterial().SetColor("_LightColor", v);
            },
            c, Part);
    };
    // Two blinks of red and back, four steps of 0.175 s: after a delay of 1 s the sound plays at
    // 1.7 s. The link ties the sequence to this ball, whose members its callbacks use.
    eng::tw::NewSequence()
        .AppendInterval(delay)
        .Append(to(Red))
        .Append(to(_endColor))
        .Append(to(Red))
        .Append(to(_endColor).SetEase(eng::tw::Ease::OutCirc))
        .OnComplete([this] {
            if (_soundsManager) _soundsManager->FailureState();
        })
        .SetLink(*this);
}

}  // namespace game
