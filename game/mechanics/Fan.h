#pragma once
#include <array>

#include "engine/core/Component.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PolygonCollider.h"
#include "game/mechanics/ForceFieldBodies.h"
#include "game/session/PlayContext.h"

namespace game {

// Blows the bodies in its air column along its up axis. The column is rebuilt every physics step from
// six rays, so anything solid across it (a drawn line, a wall) cuts it short.
class Fan : public eng::Component, public PlayContextUser {
public:
    static constexpr float ForceKf = 6;
    static constexpr int ChekRayCount = 6;
    static constexpr float HalfWidth = 4.3f;
    static constexpr float BaseY = -0.6f;
    static constexpr float RayStartY = -0.5f;

    float force = 3;
    eng::Ref<eng::phys::PolygonCollider> polygonCollider;
    eng::Ref<eng::phys::BoxCollider> boxCollider;
    eng::Ref<eng::phys::BoxCollider> bodyBoxCollider;

    template <class B>
    static void Describe(B& b) {
        b.Field("force", &Fan::force)
            .Field("polygonCollider", &Fan::polygonCollider)
            .Field("boxCollider", &Fan::boxCollider)
            .Field("bodyBoxCollider", &Fan::bodyBoxCollider);
    }

    // The column outline in the fan's local space (9 points).
    const std::array<eng::Vec2, 9>& GetColumn() const { return _edgeColliderPoints; }
    int GetListedCount() const { return _triggerList.Count(); }

    void OnCreate() override;
    void PhysicsStep(float fixedDt) override;
    void OnTriggerEnter(eng::phys::Collider& other) override;
    void OnTriggerExit(eng::phys::Collider& other) override;

private:
    void RebuildColumn();
    void PlayEnterSound();
    eng::Routine AllowSoundAfter(float delay);

    ForceFieldBodies _triggerList;
    std::array<eng::Vec2, 9> _edgeColliderPoints{};
    std::array<eng::phys::RaycastHit, 15> _raycastHit2D{};
    eng::phys::LayerMask _mask = 0;
    float _maxHeight = 0;
    bool _canPlay = false;
};

}  // namespace game
