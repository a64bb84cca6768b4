/*
 * A ball entering the trigger starts a Transfer routine, which jumps the real ball to the exit and
 * then spends half a second trading size between it and a copy left at the entrance. The ids of
 * both sit in _teleportingBalls during that exchange, and OnTriggerEnter tests them to refuse a
 * second transfer. Since the routine spans frames, ball and copy are held by Ref and tested again
 * after a wait. The sound has its own short routine that limits how soon it may restart.
 */
#include "game/mechanics/Teleport.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/geometry/Rng.h"
#include "engine/physics/Collider.h"
#include "game/balls/BallTrailComponent.h"
#include "game/balls/BallLayersUtil.h"
#include "game/balls/SmallBall.h"
#include "game/services/SoundsManager.h"
#include "game/services/HapticService.h"

namespace game {

void Teleport::OnTriggerEnter(eng::phys::Collider& other) {
    eng::Entity& object = other.GetEntity();
    if (!BallLayersUtil::HasBallLayer(object)) return;
    auto* ball = object.GetComponent<SmallBall>();
    if (!ball || IsInTransit(object)) return;
    StartRoutine(Transfer(eng::Ref<SmallBall>(ball)));
}

void Teleport::PlaySound() {
    if (!SoundsManager::IsSound()) return;
    auto* source = GetComponent<eng::audio::AudioSource>();
    // A sound still playing may be restarted only once AllowSoundAfter has set _canPlay, 0.05 to
    // 0.1 s after the last start; a silent source needs no such permission.
    if (!source || (source->IsPlaying() && !_canPlay)) return;
    source->pitch = SoundsManager::Random().Range(0.9f, 1.1f);
    source->volume = 0.4f;
    source->Play();
    StartRoutine(AllowSoundAfter(SoundsManager::Random().Range(0.05f, 0.1f)));
    _canPlay = false;
    if (HapticService* haptic = ContextHaptics()) haptic->MakeTeleport();
}

eng::Routine Teleport::AllowSoundAfter(float delay) {
    co_await eng::wait::Seconds(delay);
    _canPlay = true;
}

eng::Routine Teleport::Transfer(eng::Ref<SmallBall> ball) {
    PlaySound();
    bool trailPaused = false;
    if (BallTrailComponent* trail = ball->GetTrail()) {
        trail->ForcePause();
        trailPaused = true;
        co_await eng::wait::NextFrame();
        // The ball may have been destroyed during the one-frame wait.
        if (!ball) co_return;
    }
    eng::Entity& ballObject = ball->GetEntity();
    eng::Transform& ballTransform = ballObject.GetTransform();
    const float s = ballTransform.LocalScale().x;
    eng::Entity& copyObject = GetScene().Instantiate(ballObject, ballObject.GetTransform().Parent()
                                                                     ? &ballObject.GetTransform().Parent()->GetEntity()
                                                                     : nullptr);
    // The copy takes the style first and then loses its SmallBall, so OnTriggerEnter passes over
    // it.
    if (auto* copyBall = copyObject.GetComponent<SmallBall>()) {
        copyBall->Init(ball->GetStyle());
        if (BallTrailComponent* copyTrail = copyBall->GetTrail()) copyTrail->ForcePause();
        GetScene().Destroy(*copyBall);
    }
    eng::Ref<eng::Entity> copy(&copyObject);
    eng::Ref<eng::Entity> ballRef(&ballObject);
    // Ids are read now because either object may be gone by the time the entries are erased.
    const std::uint64_t ballId = ballObject.InstanceId();
    const std::uint64_t copyId = copyObject.InstanceId();
    _teleportingBalls.insert(ballId);
    _teleportingBalls.insert(copyId);

    eng::Vec3 exit = OtherEnd ? OtherEnd->GetTransform().Position() : GetTransform().Position();
    const eng::Vec2 offset = eng::Rng::Global().InsideUnitCircle() * ExitRadius;
    const float z = ballTransform.Position().z;
    eng::phys::Body* body = ball->GetBody();
    if (body) {
        body->SetPosition({exit.x + offset.x, exit.y + offset.y});
        body->SetVelocity({0, 0});
        // Without another end the ball comes out around this teleport and is shot straight down.
        const eng::Vec2 shoot = OtherEnd ? -OtherEnd->GetTransform().Up().XY().Normalized() : eng::Vec2{0, -1};
        body->AddForce(shoot * ShootForce, eng::phys::ForceMode::Impulse);
    }
    ballTransform.SetPosition({exit.x + offset.x, exit.y + offset.y, z});
    ballTransform.SetLocalScale({0, 0, 0});

    const eng::Vec2 entrance = GetTransform().Position().XY();
    float t = 0;
    while (ballRef && copy && t < 1) {
        // The two scales add up to s: at t = 0.5 shrink is 0.25, so the copy has a quarter of the
        // size and the ball three quarters.
        const float shrink = (1 - t) * (1 - t);
        copy->GetTransform().SetLocalScale(eng::Vec3{1, 1, 1} * (s * shrink));
        ballRef->GetTransform().SetLocalScale(eng::Vec3{1, 1, 1} * (s * (1 - shrink)));
        if (auto* copyBody = copy->GetComponent<eng::phys::Body>())
            copyBody->AddForce((entrance - copyBody->Position()) * 0.1f, eng::phys::ForceMode::Impulse);
        co_await eng::wait::NextFrame();
        t += 2 * eng::Time::Delta();
    }
    _teleportingBalls.erase(ballId);
    _teleportingBalls.erase(copyId);
    if (ballRef) {
        if (trailPaused)
            if (BallTrailComponent* trail = ball ? ball->GetTrail() : nullptr) trail->ResetForcePause();
        // The loop's last write falls short of full size, so the exact scale is put back.
        ballRef->GetTransform().SetLocalScale({s, s, s});
    }
    if (copy) GetScene().Destroy(*copy);
}

}  // namespace game
