#pragma once
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/Gradient.h"
#include "engine/routines/Routine.h"
#include "game/session/PlayContext.h"

namespace eng::audio {
class AudioSource;
}
namespace eng::gfx {
class LineRenderer;
}
namespace eng::phys {
class Collider;
class EdgeCollider;
}  // namespace eng::phys

namespace game {

class DelayPhysicsActivatorCallbacks;
class SessionData;

// A beam along the laser's right axis up to the first solid object (at most 100 long), measured every
// physics step while its chunk is played. It destroys balls crossing it only while that chunk's balls
// fall, and is off for good once the chunk succeeds.
class Laser : public eng::Component, public PlayContextUser {
public:
    static constexpr float BeamStart = 3.7f;
    static constexpr float MaxLength = 100.f;
    static constexpr int AnimationSteps = 25;

    eng::Ref<eng::phys::EdgeCollider> edgeCollider;
    eng::Ref<eng::phys::Collider> bodyCollider;
    eng::Ref<eng::gfx::LineRenderer> lineRenderer;
    eng::Ref<eng::Entity> endPointParticles;

    template <class B>
    static void Describe(B& b) {
        b.Field("edgeCollider", &Laser::edgeCollider)
            .Field("bodyCollider", &Laser::bodyCollider)
            .Field("lineRenderer", &Laser::lineRenderer)
            .Field("endPointParticles", &Laser::endPointParticles);
    }

    // The beam length from the laser's position, as last measured.
    float GetBeamLength() const { return _beamLength; }
    bool IsChecking() const { return _isCanCheck; }
    bool CanDestroyBall() const { return _isCanDestroyBall; }

    void OnCreate() override;
    void OnPlayContext(PlayContext& context) override;
    void PhysicsStep(float fixedDt) override;
    void OnTriggerEnter(eng::phys::Collider& other) override;

private:
    void StartCheck();
    void SwitchOff();
    void MeasureBeam();
    eng::Routine AnimateBeam();

    std::array<eng::phys::RaycastHit, 10> _raycastHit2Ds{};
    eng::audio::AudioSource* _audioSource = nullptr;
    DelayPhysicsActivatorCallbacks* _delayPhysicsActivator = nullptr;
    SessionData* _sessionData = nullptr;
    eng::gfx::Gradient _gradient;
    eng::Subscription _stateChanged, _onActivate, _onDeactivate;
    eng::RoutineHandle _animation;
    int _mask = 0;
    float _beamLength = 0;
    bool _canPlay = false;
    bool _isCanDestroyBall = false;
    bool _isCanCheck = false;
    bool _switchedOff = false;
};

}  // namespace game
