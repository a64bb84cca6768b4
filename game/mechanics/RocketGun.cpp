/*
 * Runs a firing loop for as long as the gun's chunk is being played. Session state changes drive
 * CheckState, which starts or stops the Shooting routine. Each round of the routine builds a tween
 * sequence, and its completion calls Fire, which creates the rocket and hands it the context and
 * session.
 */
#include "game/mechanics/RocketGun.h"

#include "engine/core/Scene.h"
#include "engine/tween/TransformTweens.h"
#include "game/session/SessionData.h"
#include "game/mechanics/CurrentChunk.h"
#include "game/mechanics/Rocket.h"

namespace game {

void RocketGun::Start() {
    _sessionData = ContextSession();
    if (!_sessionData) return;
    _stateSubscription = _sessionData->OnStateChanged.Subscribe([this] { CheckState(); });
    CheckState();
}

void RocketGun::OnDestroy() {
    _stateSubscription = {};
    // The sequence's completion callback holds this gun, so it must not run after destruction.
    _shot.Kill();
}

void RocketGun::CheckState() {
    if (!_sessionData) return;
    const bool inChunk = CurrentChunk::Contains(*_sessionData, GetEntity());
    if (_sessionData->IsBorderPhaseState(BorderPhaseState::Success) && inChunk) {
        // Dropping the subscription makes success final: no later state restarts the gun.
        _stateSubscription = {};
        isShooting = false;
        if (_shootingRoutine) StopRoutine(_shootingRoutine);
        _shootingRoutine = {};
        return;
    }
    const bool playing = _sessionData->IsLassoPhaseState(LassoPhaseState::Success) ||
                         _sessionData->IsBorderPhaseState(BorderPhaseState::Draw);
    // Further state changes during play arrive here too; the flag prevents a second routine.
    if (playing && !isShooting && inChunk) {
        isShooting = true;
        _shootingRoutine = StartRoutine(Shooting());
    }
}

eng::Routine RocketGun::Shooting() {
    for (;;) {
        co_await eng::wait::Realtime(cooldown);
        _shot.Kill();
        _shot = eng::tw::NewSequence();
        if (meshHolder) {
            eng::Transform& mesh = meshHolder->GetTransform();
            // With cooldown 2 the squash takes 1.6 and the return 0.4, together as long as the
            // plain interval used without a mesh.
            _shot.Append(eng::tw::Scale(mesh, {1.2f, 0.75f, 1}, 0.8f * cooldown))
                .Append(eng::tw::Scale(mesh, {1, 1, 1}, 0.2f * cooldown));
        } else {
            _shot.AppendInterval(cooldown);
        }
        _shot.SetLink(GetEntity());
        _shot.OnComplete([this] { Fire(); });
    }
}

void RocketGun::Fire() {
    // Stopping the routine leaves a sequence that is already running, so the flag is tested again
    // here.
    if (!rocket || !isShooting) return;
    const eng::Vec3 at = spawn ? spawn->GetTransform().Position() : GetTransform().Position();
    eng::Entity& shot = GetScene().Instantiate(*rocket, at, GetTransform().Rotation());
    HandContextTo(shot);

    shot.SetActive(true);
    ++_fired;
    if (auto* r = shot.GetComponent<Rocket>()) r->Init(_sessionData);
}

}  // namespace game
