/*
 * Answers a ball's contact with an impulse, a haptic tick and a squash-and-stretch sequence on the
 * mesh. The running sequence acts as the lock: Pump only counts hits while it is active, and the
 * first hit after it ends turns that count into depth and resets it. Direct calls to Pump take
 * part in the same counting.
 */
#include "game/mechanics/Bumper.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/physics/Collision.h"
#include "engine/tween/TransformTweens.h"
#include "game/balls/BallLayersUtil.h"
#include "game/balls/SmallBall.h"
#include "game/services/HapticService.h"

namespace game {

float Bumper::SquashFor(int skipped) {
    const float k = static_cast<float>(std::clamp(skipped, 0, MaxSkippedCount));
    // Runs downwards, since a deeper squash is a smaller scale: 0 skips give 0.85, 15 or more give
    // 0.75.
    return MINUnScale + (MAXUnScale - MINUnScale) * k / MaxSkippedCount;
}

float Bumper::StretchFor(int skipped) {
    const float k = static_cast<float>(std::clamp(skipped, 0, MaxSkippedCount));
    return MINScale + (MAXScale - MINScale) * k / MaxSkippedCount;
}

void Bumper::OnContactEnter(const eng::phys::Collision& collision) {
    eng::Entity& other = collision.GetOtherEntity();
    if (!BallLayersUtil::HasBallLayer(other)) return;
    if (auto* ball = other.GetComponent<SmallBall>()) ball->TemporaryDisableCollisionWithBalls();
    if (eng::phys::Body* body = collision.GetOtherBody(); body && collision.ContactCount() > 0)
        body->AddForce(-collision.GetContact(0).normal * force, eng::phys::ForceMode::Impulse);
    if (HapticService* haptic = ContextHaptics()) haptic->MakeLight();
    Pump();
}

void Bumper::Pump() {
    if (_pumpTween.IsActive()) {
        ++_skipCount;
        return;
    }
    _currentSquash = SquashFor(_skipCount);
    const float stretch = StretchFor(_skipCount);
    // Hits from now on count towards the next pump.
    _skipCount = 0;
    _pumpTween = eng::tw::NewSequence();
    if (meshObject) {
        eng::Transform& mesh = meshObject->GetTransform();
        _pumpTween.Append(eng::tw::Scale(mesh, {1, _currentSquash, 1}, 0.075f))
            .Append(eng::tw::Scale(mesh, {1, stretch, 1}, 0.05f))
            .Append(eng::tw::Scale(mesh, {1, 1, 1}, 0.025f));
    } else {
        // Lasts as long as the three scale steps (0.075 + 0.05 + 0.025), so skips are counted the
        // same way without a mesh.
        _pumpTween.AppendInterval(0.15f);
    }
    _pumpTween.SetLink(GetEntity());
    _pumpTween.OnComplete([this] { _currentSquash = 1; });
}

}  // namespace game
