/*
 * Swaps a ball caught by a hazard for a black copy, plays the hazard's sound if its rate limit
 * allows, and shrinks the copy until it is destroyed. The copy must be made before RemoveBall,
 * while the ball is still whole. The caller owns canPlay, and the delayed routine writes to it
 * through a pointer, so the flag has to outlive that wait.
 */
#include "game/mechanics/HazardBallRemoval.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/geometry/Rng.h"
#include "engine/physics/CircleCollider.h"
#include "engine/routines/Routine.h"
#include "engine/tween/TransformTweens.h"
#include "game/balls/BallTrailComponent.h"
#include "game/balls/SmallBall.h"
#include "game/services/SoundsManager.h"

namespace game {

namespace {
eng::Routine AllowSoundAfter(float delay, bool* canPlay) {
    co_await eng::wait::Seconds(delay);
    *canPlay = true;
}
}  // namespace

void HazardBallRemoval::Destroy(SmallBall& ball, eng::Component& hazard, eng::audio::AudioSource* audio, bool& canPlay) {
    eng::Scene& scene = ball.GetScene();
    eng::Transform& t = ball.GetTransform();
    eng::Entity& double_ = scene.Instantiate(ball.GetEntity(), t.Position(), t.Rotation(), ball.GetEntity().Parent());
    ball.RemoveBall();

    auto& rng = eng::Rng::Global();
    // A silent source may play at once; one still sounding restarts only after the routine has set
    // canPlay again.
    if (audio && SoundsManager::IsSound() && (!audio->IsPlaying() || canPlay)) {
        audio->pitch = rng.Range(0.8f, 1.3f);
        audio->volume = 0.1f;
        audio->Play();
        hazard.StartRoutine(AllowSoundAfter(rng.Range(0.05f, 0.1f), &canPlay));
        canPlay = false;
    }

    if (auto* copy = double_.GetComponent<SmallBall>()) {
        copy->SetColors(eng::Color::Black(), eng::Color::Black());
        // Without its collider the copy cannot touch the hazard or other balls while it shrinks.
        if (auto* c = copy->Collider()) c->SetEnabled(false);
        if (auto* trail = copy->GetTrail()) trail->ForcePause();
    }
    eng::Entity* doomed = &double_;
    eng::tw::Scale(double_.GetTransform(), 0.f, rng.Range(0.1f, 1.f))
        .SetLink(double_)
        .OnComplete([doomed] { doomed->GetScene().Destroy(*doomed); });
}

}  // namespace game
