/*
 * Measures a beam against solid objects and fits the edge collider, end particles and drawn line
 * to the result. A session state change starts the measuring through StartCheck once play reaches
 * this laser's chunk; the activation event then allows balls to be destroyed, and the deactivation
 * event calls SwitchOff. The beam can thus be measured and drawn while it still leaves balls
 * alone. Ball layers are left out of the ray, so balls do not shorten the beam but reach
 * OnTriggerEnter.
 */
#include "game/mechanics/Laser.h"

#include <cmath>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Entity.h"
#include "engine/physics/Collider.h"
#include "engine/physics/EdgeCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/LineRenderer.h"
#include "game/balls/BallLayersUtil.h"
#include "game/balls/SmallBall.h"
#include "game/session/SessionData.h"
#include "game/mechanics/CurrentChunk.h"
#include "game/mechanics/DelayPhysicsActivatorCallbacks.h"
#include "game/mechanics/HazardBallRemoval.h"

namespace game {

void Laser::OnCreate() {
    _mask = BallLayersUtil::ObtainBallLayersMask();
    _audioSource = GetComponent<eng::audio::AudioSource>();
    if (lineRenderer) _gradient = lineRenderer->colorGradient;
    _delayPhysicsActivator = GetComponent<DelayPhysicsActivatorCallbacks>();
    if (_delayPhysicsActivator) {
        _onActivate = _delayPhysicsActivator->ActivatePhysicsEvent.Subscribe([this] { _isCanDestroyBall = true; });
        _onDeactivate = _delayPhysicsActivator->DeactivatePhysicsEvent.Subscribe([this] { SwitchOff(); });
    }
    if (endPointParticles) endPointParticles->SetActive(false);
}

void Laser::OnPlayContext(PlayContext& context) {
    _sessionData = context.GetSession();
    if (_sessionData) _stateChanged = _sessionData->OnStateChanged.Subscribe([this] { StartCheck(); });
}

// Runs on any state change, so it filters for the border phase and this laser's own chunk;
// _switchedOff keeps a later phase from reviving a finished laser.
void Laser::StartCheck() {

    if (_switchedOff || !_sessionData || _sessionData->GetGameState() != GameState::BorderPhase) return;
    if (!CurrentChunk::Contains(*_sessionData, GetEntity())) return;
    // One animation for the laser's life, however many state changes start the check.
    if (!_animation) _animation = StartRoutine(AnimateBeam());
    if (endPointParticles) endPointParticles->SetActive(true);
    _isCanCheck = true;
}

void Laser::SwitchOff() {
    _switchedOff = true;
    _onDeactivate.Reset();
    _isCanDestroyBall = false;
    _isCanCheck = false;
    if (_animation) StopRoutine(_animation);
    _animation = {};
    if (edgeCollider) {
        // A single point leaves the edge collider no segment for a ball to cross.
        const eng::Vec2 origin[] = {{0, 0}};
        edgeCollider->SetPoints(origin);
    }
    if (lineRenderer) lineRenderer->SetPositionCount(0);
    if (endPointParticles) endPointParticles->SetActive(false);
}

void Laser::PhysicsStep(float) {
    if (_isCanCheck) MeasureBeam();
}

void Laser::MeasureBeam() {
    eng::Transform& t = GetTransform();
    const eng::Vec2 right = t.Right().XY().Normalized();
    const eng::Vec2 origin = t.Position().XY() + right * BeamStart;
    auto* physics = eng::phys::Physics2D::Current();
    const int hits = physics ? physics->Raycast(origin, right, MaxLength, _raycastHit2Ds,
                                                eng::phys::LayerMask(~static_cast<unsigned>(_mask)))
                             : 0;
    const eng::phys::RaycastHit* first = nullptr;
    // Triggers and the laser's own two colliders do not stop the beam; the first other hit does,
    // which relies on hits sorted by distance.
    for (int i = 0; i < hits; ++i) {
        const auto& hit = _raycastHit2Ds[static_cast<std::size_t>(i)];
        if (!hit.collider || hit.collider->IsTrigger()) continue;
        if (hit.collider == edgeCollider.Get() || hit.collider == bodyCollider.Get()) continue;
        first = &hit;
        break;
    }
    const eng::Vec2 position = t.Position().XY();
    // The ray starts BeamStart ahead of the laser, but the length counts from the laser itself: a
    // hit 10 along the ray gives 13.7.
    _beamLength = first ? (first->point - position).Length() : MaxLength;

    // An existing edge keeps its own start point and height; only its end moves.
    if (edgeCollider && edgeCollider->Points().size() >= 2) {
        const eng::Vec2 start = edgeCollider->Points()[0];
        edgeCollider->SetPoint(1, {_beamLength, start.y});
    } else if (edgeCollider) {
        const eng::Vec2 points[] = {{BeamStart, 0}, {_beamLength, 0}};
        edgeCollider->SetPoints(points);
    }
    if (endPointParticles) {
        eng::Transform& end = endPointParticles->GetTransform();
        end.SetLocalPosition({_beamLength, 0, 0});
        // The particles' right axis points into the surface. With no solid hit it borrows the
        // normal of an ignored hit, or with no hits at all faces along the beam.
        const eng::Vec2 normal = first ? first->normal : (hits > 0 ? _raycastHit2Ds[0].normal : -right);
        end.SetRight({-normal.x, -normal.y, 0});
    }
    if (lineRenderer) {
        const float c = _beamLength - BeamStart;
        std::vector<eng::Vec3> points;
        // Points lie 2 apart with the exact end added: c = 7 gives 0, 2, 4, 6, 7, and c = 6 gives
        // 0, 2, 4, 6 with no repeat.
        for (int i = 0; static_cast<float>(i) < c / 2.f; ++i) points.push_back({2.f * static_cast<float>(i), 0, 0});
        points.push_back({c, 0, 0});
        lineRenderer->positions = std::move(points);
    }
}

eng::Routine Laser::AnimateBeam() {
    // The second colour key swings from 0 to 1 and back over 50 physics steps: step 24 gives 0.96,
    // 25 gives 1, 49 gives 0.04. The loop has no exit of its own; SwitchOff stops it.
    for (int step = 0;; step = (step + 1) % (2 * AnimationSteps)) {
        if (lineRenderer && _gradient.colorKeys.size() >= 3) {
            const float time = step < AnimationSteps ? static_cast<float>(step) / AnimationSteps
                                                     : static_cast<float>(2 * AnimationSteps - step) / AnimationSteps;
            eng::gfx::Gradient g = _gradient;
            g.colorKeys[1].time = time;
            lineRenderer->colorGradient = std::move(g);
        }
        co_await eng::wait::NextFixedStep();
    }
}

void Laser::OnTriggerEnter(eng::phys::Collider& other) {
    if (!_isCanDestroyBall) return;
    eng::Entity& object = other.GetEntity();
    if (object.PendingDestroy() || !BallLayersUtil::HasBallLayer(object)) return;
    if (auto* ball = object.GetComponent<SmallBall>()) HazardBallRemoval::Destroy(*ball, *this, _audioSource, _canPlay);
}

}  // namespace game
