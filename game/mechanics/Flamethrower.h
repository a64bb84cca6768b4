#pragma once
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/PhysicsTypes.h"

namespace eng::audio {
class AudioSource;
}
namespace eng::phys {
class BoxCollider;
class PolygonCollider;
}  // namespace eng::phys

namespace game {

// A flame along the flamethrower's up axis that stops at solid things (balls, bombs and rotators do not
// stop it). It is rebuilt every physics step and burns every ball inside it.
class Flamethrower : public eng::Component {
public:
    static constexpr int ChekRayCount = 6;
    static constexpr int FlamePoints = 9;

    eng::Ref<eng::phys::PolygonCollider> polygonCollider;
    eng::Ref<eng::phys::BoxCollider> boxCollider;

    template <class B>
    static void Describe(B& b) {
        b.Field("polygonCollider", &Flamethrower::polygonCollider).Field("boxCollider", &Flamethrower::boxCollider);
    }

    // The flame outline in local space, as last built (the last point closes it).
    const std::array<eng::Vec2, FlamePoints>& GetFlamePoints() const { return _edgeColliderPoints; }

    void OnCreate() override;
    void PhysicsStep(float fixedDt) override;
    void OnTriggerEnter(eng::phys::Collider& other) override;

private:
    void ScaleFlameParticles();
    void BuildFlame();

    std::array<eng::Vec2, FlamePoints> _edgeColliderPoints{};
    std::array<eng::phys::RaycastHit, ChekRayCount> _raycastHit2D{};
    eng::audio::AudioSource* _audioSource = nullptr;
    float _maxHeight = 0;
    bool _canPlay = false;
};

}  // namespace game
