/*
 * CheckConnections finds the tube joined at each end, stores it in _topTube or _bottomTube and
 * switches the mouths to suit; it runs at the start and after every turn. A ball touching a mouth
 * picks the path direction and the far neighbour, and the Carry routine moves its body point by
 * point before passing it to that neighbour's TakeOver or shooting it out. Meanwhile Update keeps
 * fitting the enabled mouths to whatever crosses them. OnCreate must run first, since it saves the
 * authored points and positions that the later steps start from.
 */
#include "game/mechanics/Tube.h"

#include <cmath>

#include "engine/geometry/Rng.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics2D.h"
#include "engine/tween/TransformTweens.h"
#include "game/balls/BallLayersUtil.h"
#include "game/mechanics/DelayPhysicsActivatorCallbacks.h"
#include "game/mechanics/FanTrigger.h"

namespace game {

namespace {
std::vector<eng::Vec2> PathOf(const eng::phys::PolygonCollider* mouth) {
    // An empty result makes ShapeMouth leave that mouth alone, as it needs exactly six points.
    if (!mouth || mouth->PathCount() == 0) return {};
    const auto points = mouth->GetPath(0);
    return {points.begin(), points.end()};
}
}  // namespace

void Tube::OnCreate() {
    _newPath = startPath;
    _startTopColliderPoints = PathOf(topCollider.Get());
    _startBottomColliderPoints = PathOf(bottomCollider.Get());
    startLocalPosition.clear();
    // A missing point still gets an entry, so the indices keep matching startPath.
    for (const auto& point : startPath)
        startLocalPosition.push_back(point ? point->GetTransform().LocalPosition() : eng::Vec3{});
    if (auto* activator = GetComponent<DelayPhysicsActivatorCallbacks>())
        _activateSubscription = activator->ActivatePhysicsEvent.Subscribe([this] { AllowBalls(); });
}

void Tube::Start() {
    if (pipeRenderer) {
        std::vector<eng::Vec2> points;
        // The saved positions are used, so pushing a free end out does not change the pipe's look.
        for (const eng::Vec3& p : startLocalPosition) points.push_back(p.XY());
        pipeRenderer->UpdateMesh(points, 0, 0);
    }
    CheckConnections(true);
}

// A call with true also re-checks the neighbours, but with false, which stops two joined tubes
// from calling each other without end. The slope rule is likewise applied only with true.
void Tube::CheckConnections(bool withSlopeRule) {
    auto placeEnd = [this](std::size_t index, bool joined) {
        if (index >= startPath.size() || !startPath[index]) return;
        eng::Transform& point = startPath[index]->GetTransform();
        // Starting from the saved position keeps repeated checks from adding up: a free end is 1.5
        // units out however often this runs.
        point.SetLocalPosition(startLocalPosition[index]);
        if (!joined) point.SetPosition(point.Position() + point.Up().Normalized() * FreeEndOffset);
    };
    auto join = [&](TubeConnector* own, std::optional<TubeConnectedInfo>& neighbour,
                    eng::phys::PolygonCollider* ownMouth, eng::phys::PolygonCollider* otherMouth, std::size_t end) {
        TubeConnector* other = nullptr;
        if (own && own->CheckRay(other) && other->GetTube()) {
            // The joined end's mouth closes and the opposite one opens. With both ends joined, the
            // bottom join runs last, so the top mouth is left open and the bottom one closed
            // before the slope rule.
            if (ownMouth) ownMouth->SetEnabled(false);
            if (otherMouth) otherMouth->SetEnabled(true);
            if (withSlopeRule) other->GetTube()->CheckConnections(false);
            neighbour = TubeConnectedInfo{other->GetTube(), other->ConnectorType()};
            placeEnd(end, true);
        } else {
            neighbour.reset();
            placeEnd(end, false);
        }
    };
    join(topConnector.Get(), _topTube, topCollider.Get(), bottomCollider.Get(), 0);
    join(bottomConnector.Get(), _bottomTube, bottomCollider.Get(), topCollider.Get(),
         startPath.empty() ? 0 : startPath.size() - 1);
    if (withSlopeRule && topConnector && bottomConnector) {
        const float top = topConnector->GetTransform().Position().y;
        const float bottom = bottomConnector->GetTransform().Position().y;
        // A tube with a height difference of 0.5 or more takes balls only from above: with top at
        // 3 and bottom at 1, the bottom mouth is closed. At 1 and 1.3 both keep their state.
        if (std::abs(top - bottom) >= SlopeHeight) {
            eng::phys::PolygonCollider* lower = top < bottom ? topCollider.Get() : bottomCollider.Get();
            if (lower) lower->SetEnabled(false);
        }
    }
}

void Tube::Update(float) {
    if (topCollider && topCollider->Enabled()) ShapeMouth(*topCollider, _startTopColliderPoints);
    if (bottomCollider && bottomCollider->Enabled()) ShapeMouth(*bottomCollider, _startBottomColliderPoints);
}

// A line or wall across a mouth makes it shallower: rays cross the mouth from each point of one side
// to the opposite point and the far point moves to the first solid hit.
void Tube::ShapeMouth(eng::phys::PolygonCollider& mouth, const std::vector<eng::Vec2>& authored) {
    // The six points form three facing pairs, 0-5, 1-4 and 2-3, which the k and 5 - k indices
    // below rely on.
    if (authored.size() != _edgeColliderPoints.size()) return;
    eng::phys::Physics2D* physics = eng::phys::Physics2D::Current();
    if (!physics) return;
    // Each pass begins from the authored shape, so a mouth regains its depth when the obstacle
    // goes away.
    std::copy(authored.begin(), authored.end(), _edgeColliderPoints.begin());
    const eng::Transform& t = mouth.GetTransform();
    for (std::size_t k = 0; k < 3; ++k) {
        const eng::Vec2 from = t.TransformPoint({authored[k], 0}).XY();
        const eng::Vec2 to = t.TransformPoint({authored[5 - k], 0}).XY();
        const float length = eng::Distance(from, to);
        if (length <= 0) continue;
        const int n = physics->Raycast(from, (to - from) * (1.f / length), length, _raycastHit2D,
                                       eng::phys::Layers::DefaultRaycastLayers(), false);
        for (int i = 0; i < n; ++i) {
            const eng::phys::RaycastHit& hit = _raycastHit2D[static_cast<std::size_t>(i)];
            if (!hit.collider || hit.collider->IsTrigger() || hit.collider == &mouth) continue;
            if (hit.collider->GetEntity().GetComponent<FanTrigger>()) continue;
            // If a ray runs from y = 0 to y = 4 and meets a wall at y = 3, the far point moves to
            // 3, converted back to the mouth's local space.
            _edgeColliderPoints[5 - k] = t.InverseTransformPoint({hit.point, 0}).XY();
            break;
        }
    }
    const auto current = mouth.GetPath(0);
    // The path is set only when a point differs, which spares an unchanged mouth a new path every
    // frame.
    if (!std::equal(current.begin(), current.end(), _edgeColliderPoints.begin(), _edgeColliderPoints.end()))
        mouth.SetPath(0, _edgeColliderPoints);
}

void Tube::Rotate90R() {
    // A second turn started midway would take its target from a half-turned rotation and end off
    // the 90 degree steps.
    if (_turning) return;
    _turning = true;
    // A free end leaves the mouths untouched in CheckConnections, so those closed by an earlier
    // join or the slope rule are opened here.
    if (topCollider) topCollider->SetEnabled(true);
    if (bottomCollider) bottomCollider->SetEnabled(true);
    StartRoutine(Turn());
}

eng::Routine Tube::Turn() {
    eng::Transform& t = GetTransform();
    const eng::Quat to = eng::Quat::Euler({0, 0, -90}) * t.Rotation();
    eng::tw::RotateQuaternion(t, to, TurnDuration).SetEase(eng::tw::Ease::InOutCubic).SetLink(GetEntity());
    co_await eng::wait::Seconds(TurnDuration);
    // The tween and the wait may not end on the same frame, so the exact target is set before any
    // connector casts its ray.
    t.SetRotation(to);
    // Former neighbours are re-checked while the links to them still exist; after the resets they
    // could no longer be reached.
    for (auto* neighbour : {&_topTube, &_bottomTube})
        if (*neighbour && (*neighbour)->tube) (*neighbour)->tube->CheckConnections(true);
    _topTube.reset();
    _bottomTube.reset();
    _newPath = startPath;
    CheckConnections(true);
    _turning = false;
}

void Tube::IgnoreMouths(eng::phys::Collider& ball, bool ignore) {
    eng::phys::Physics2D* physics = eng::phys::Physics2D::Current();
    if (!physics) return;
    if (topCollider) physics->IgnoreCollision(ball, *topCollider, ignore);
    if (bottomCollider) physics->IgnoreCollision(ball, *bottomCollider, ignore);
}

void Tube::OnTriggerEnter(eng::phys::Collider& other) {
    if (!_canCreateCollider || !BallLayersUtil::HasBallLayer(other.GetEntity())) return;
    eng::phys::Body* body = other.AttachedBody();
    if (!body) return;
    // Anything not touching an open top mouth counts as entering at the bottom, so the path is
    // reversed and the far neighbour is the top one.
    const bool atTop = topCollider && topCollider->Enabled() && topCollider->IsTouching(other);
    std::optional<TubeConnectedInfo> next = atTop ? _bottomTube : _topTube;
    _newPath = startPath;
    if (!atTop) std::reverse(_newPath.begin(), _newPath.end());
    IgnoreMouths(other);
    StartCarrying(*body, _newPath, next);
}

void Tube::StartCarrying(eng::phys::Body& body, const PathPoints& path, std::optional<TubeConnectedInfo> next) {
    // Both a fresh entry and a takeover pass through this virtual call, which lets TubeSplitter
    // put its branches in.
    StartRoutine(Carry(eng::Ref<eng::phys::Body>(&body), path, next, true));
}

void Tube::TakeOver(eng::phys::Body& body, const TubeConnectedInfo& from) {
    for (eng::phys::Collider* c : body.AttachedColliders()) IgnoreMouths(*c);
    PathPoints path = startPath;
    std::optional<TubeConnectedInfo> next = _bottomTube;
    // The type names the connector of this tube at which the ball arrives, so Bottom means riding
    // from the last point to the first and leaving at the top.
    if (from.typeTubeCollider == TypeTubeCollider::Bottom) {
        std::reverse(path.begin(), path.end());
        next = _topTube;
    }
    StartCarrying(body, path, next);
}

eng::Routine Tube::Carry(eng::Ref<eng::phys::Body> body, PathPoints path, std::optional<TubeConnectedInfo> next,
                         bool finish) {
    if (!body) co_return;
    // A static body is not moved by gravity or contacts, so only the steps below move it.
    body->SetBodyType(eng::phys::BodyType::Static);
    ++_carried;
    std::vector<eng::Vec2> lane;
    lane.reserve(path.size());
    for (const auto& point : path) {
        if (!point) continue;
        const eng::Transform& p = point->GetTransform();
        // Each point gets its own sideways shift of up to 1.6. World positions are taken once, so
        // a turn during the ride does not bend the lane.
        lane.push_back(p.Position().XY() + p.Right().XY() * eng::Rng::Global().Range(-LaneHalfWidth, LaneHalfWidth));
    }
    for (const eng::Vec2 target : lane) {
        while (body && eng::Distance(body->Position(), target) > ReachDistance) {
            const eng::Vec2 d = target - body->Position();
            const float length = d.Length();
            // A distance of 1.2 is covered in steps of 0.5, 0.5 and 0.2. The loop condition keeps
            // length above 0.1, so the division is never by zero.
            body->SetPosition(body->Position() + d * (std::min(MaxStep, length) / length));
            co_await eng::wait::NextFixedStep();
        }
        if (!body) break;
    }
    --_carried;
    // Without finish the body stays static at the end of the path, ready for the caller's next
    // leg.
    if (!body || !finish) co_return;
    if (next && next->tube) {
        next->tube->TakeOver(*body, *next);
        co_return;
    }
    // Impulses do not move a static body, so the type changes before the force is added.
    body->SetBodyType(eng::phys::BodyType::Dynamic);
    eng::Vec2 from = lane.size() >= 2 ? lane[lane.size() - 2] : eng::Vec2{};
    if (lane.size() < 2 && !startPath.empty() && startPath.back()) from = startPath.back()->GetTransform().Position().XY();
    const eng::Vec2 dir = (body->Position() - from).Normalized();
    body->AddForce(dir * ShootImpulse, eng::phys::ForceMode::Impulse);
}

}  // namespace game
