#pragma once
#include <array>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/physics/Body.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PolygonCollider.h"
#include "engine/routines/Routine.h"
#include "game/border/VolumeLineRenderer.h"
#include "game/mechanics/MechanicsRotatorInteraction.h"
#include "game/mechanics/TubeConnector.h"

namespace game {

// A pipe with a mouth at each end. Once its chunk's balls fall, a ball entering an open mouth leaves the
// simulation, rides the path on a lane of its own and is handed to the tube joined at the far end or shot
// out there. Tubes join when their end connectors face each other; a rotator button turns a tube by 90
// degrees, after which it and its former neighbours join again.
class Tube : public eng::Component, public MechanicsRotatorInteraction {
public:
    static constexpr float TurnDuration = 0.25f;
    static constexpr float LaneHalfWidth = 1.6f;
    static constexpr float FreeEndOffset = 1.5f;
    static constexpr float ShootImpulse = 5;
    static constexpr float MaxStep = 0.5f;
    static constexpr float ReachDistance = 0.1f;
    static constexpr float SlopeHeight = 0.5f;

    struct TubeConnectedInfo {
        Tube* tube = nullptr;
        TypeTubeCollider typeTubeCollider = TypeTubeCollider::Top;
    };
    using PathPoints = std::vector<eng::Ref<eng::Entity>>;

    eng::Ref<eng::phys::PolygonCollider> topCollider;
    eng::Ref<eng::phys::PolygonCollider> bottomCollider;
    eng::Ref<TubeConnector> topConnector;
    eng::Ref<TubeConnector> bottomConnector;
    PathPoints startPath;
    // The pipe's look, built along the start path (optional).
    eng::Ref<VolumeLineRenderer> pipeRenderer;

    template <class B>
    static void Describe(B& b) {
        b.Field("topCollider", &Tube::topCollider)
            .Field("bottomCollider", &Tube::bottomCollider)
            .Field("topConnector", &Tube::topConnector)
            .Field("bottomConnector", &Tube::bottomConnector)
            .Field("startPath", &Tube::startPath)
            .Field("pipeRenderer", &Tube::pipeRenderer);
    }

    eng::phys::PolygonCollider* TopCollider() const { return topCollider.Get(); }
    eng::phys::PolygonCollider* BottomCollider() const { return bottomCollider.Get(); }
    const std::optional<TubeConnectedInfo>& GetTopTube() const { return _topTube; }
    const std::optional<TubeConnectedInfo>& GetBottomTube() const { return _bottomTube; }
    bool IsTurning() const { return _turning; }
    bool CanTakeBalls() const { return _canCreateCollider; }
    // Balls riding this tube now.
    int GetCarriedCount() const { return _carried; }

    void Rotate90R() override;
    // Joins both ends again; the neighbours re-check theirs (without propagating) when asked.
    void CheckConnections(bool withSlopeRule);
    // Lets the tube take balls (its chunk's balls fall).
    void AllowBalls() { _canCreateCollider = true; }

    void OnCreate() override;
    void Start() override;
    void Update(float dt) override;
    void OnTriggerEnter(eng::phys::Collider& other) override;

protected:
    // Carries the body along the path, then hands it on to `next` or shoots it out.
    virtual void StartCarrying(eng::phys::Body& body, const PathPoints& path, std::optional<TubeConnectedInfo> next);
    eng::Routine Carry(eng::Ref<eng::phys::Body> body, PathPoints path, std::optional<TubeConnectedInfo> next,
                       bool finish);
    void TakeOver(eng::phys::Body& body, const TubeConnectedInfo& from);

private:
    void ShapeMouth(eng::phys::PolygonCollider& mouth, const std::vector<eng::Vec2>& authored);
    void IgnoreMouths(eng::phys::Collider& ball, bool ignore = true);
    eng::Routine Turn();

    std::vector<eng::Vec3> startLocalPosition;
    std::vector<eng::Vec2> _startTopColliderPoints;
    std::vector<eng::Vec2> _startBottomColliderPoints;
    PathPoints _newPath;
    std::optional<TubeConnectedInfo> _topTube;
    std::optional<TubeConnectedInfo> _bottomTube;
    eng::Subscription _activateSubscription;
    bool _canCreateCollider = false;
    bool _turning = false;
    int _carried = 0;
    std::array<eng::Vec2, 6> _edgeColliderPoints{};
    std::array<eng::phys::RaycastHit, 6> _raycastHit2D{};
};

}  // namespace game
