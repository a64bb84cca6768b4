/*
 * Builds the physical rope from a drawn path, tightens it and finally breaks it. CreateRope chains
 * hinged elements from the pin round to the pin again and marks what lies inside. Update delays
 * the squeeze for a few frames and draws the rope, while PhysicsStep shortens chosen elements and
 * removes those that get too short. _elements0 holds the whole rope in order until a break moves
 * its tail to _elements1; the order matters because each element hangs on the one before it.
 */
#include "game/lasso/LassoObject.h"

#include <array>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/geometry/Polygon.h"
#include "engine/core/Engine.h"
#include "engine/input/PointerInput.h"
#include "engine/physics/DistanceJoint.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider.h"
#include "engine/routines/Routine.h"
#include "game/balls/BigBall.h"
#include "game/balls/Physics2DUtils.h"
#include "game/border/VolumeLineRenderer.h"
#include "game/session/PlayContext.h"
#include "game/level/LassoChunk.h"
#include "game/lasso/ILassoGameController.h"
#include "game/lasso/LassoElement.h"
#include "game/lasso/LassoSqueezePoints.h"
#include "game/lasso/LassoStartPoint.h"
#include "game/mechanics/Obstacle.h"
#include "game/mechanics/ObstacleCriticalCollider.h"
#include "game/services/RemoteConfig.h"

namespace game {

using eng::Vec2;
using eng::Vec3;
namespace phys = eng::phys;

namespace {
// Distance between the two world points the hinge should hold together: near zero in a loose rope,
// larger when the rope is pulled against something. An element without a hinge counts as
// unstretched.
float HingeStretch(const LassoElement& element) {
    const phys::HingeJoint* joint = element.joint.Get();
    return joint ? eng::Distance(joint->WorldAnchor(), joint->WorldConnectedAnchor()) : 0.f;
}
}  // namespace

// Splits each stretch between two path points into two elements, so n points give 2 * (n - 1): 10
// points make 18. For element i the stretch is k = i / 2; an even i runs from point k to the
// midpoint, an odd i from the midpoint to point k + 1. With too few points or a missing part the
// rope stays empty.
void LassoObject::CreateRope(std::span<const Vec2> points) {
    _elements0.clear();
    _elements1.clear();
    const std::size_t n = points.size();
    if (n < 2 || !anchorPin || !elTemplate || !elementsRoot) {
        eng::Log::Error("Lasso rope needs at least two points, an anchor pin, an element template and a root");
        return;
    }
    auto& pinTransform = anchorPin->GetTransform();
    const Vec3 pinLocal = pinTransform.LocalPosition();
    Vec3 p0Local = pinTransform.Parent() ? pinTransform.Parent()->InverseTransformPoint(Vec3{points[0], 0})
                                         : Vec3{points[0], 0};
    // The pin moves to the first path point but keeps its own depth.
    pinTransform.SetLocalPosition({p0Local.x, p0Local.y, pinLocal.z});

    // A temporary trigger in the shape of the loop, needed for the obstacle query below and
    // destroyed before this method ends.
    auto& polygon = GetEntity().AddComponent<phys::PolygonCollider>();
    polygon.SetTrigger(true);
    // Holds the 2 * (n - 1) element starts, the end of the last element and the first corner
    // again: 18 + 1 + 1 = 20 corners for 10 points.
    std::vector<Vec2> q(2 * n);

    eng::Scene& scene = GetScene();
    eng::Transform& root = elementsRoot->GetTransform();
    const std::size_t elementCount = 2 * (n - 1);
    phys::Body* previous = anchorPin.Get();
    for (std::size_t i = 0; i < elementCount; ++i) {
        const std::size_t k = i / 2;
        const Vec2 mid = (points[k] + points[k + 1]) * 0.5f;
        const Vec2 s = i % 2 == 0 ? points[k] : mid;
        const Vec2 e = i % 2 == 0 ? mid : points[k + 1];
        q[i] = GetTransform().InverseTransformPoint(Vec3{s, 0}).XY();

        eng::Entity& el = scene.Instantiate(elTemplate->GetEntity(), &elementsRoot.Get()->GetTransform().GetEntity());
        auto* element = el.GetComponent<LassoElement>();
        const Vec3 sLocal = root.InverseTransformPoint(Vec3{s, 0});
        const Vec3 eLocal = root.InverseTransformPoint(Vec3{e, 0});
        const Vec2 d = (eLocal - sLocal).XY();
        Vec3 scale = el.GetTransform().LocalScale();
        // The x scale carries the element's length; SqueezeElement later shortens the rope by
        // reducing this same value.
        scale.x = d.Length();
        el.GetTransform().SetLocalScale(scale);
        // Centred on its stretch with local x pointing along it, so -ElementAnchorX lies towards
        // the start and +ElementAnchorX towards the end.
        el.GetTransform().SetLocalPose({(sLocal.x + eLocal.x) * 0.5f, (sLocal.y + eLocal.y) * 0.5f, 0},
                                       eng::Quat::FromZ(eng::AngleDeg(d)));

        phys::HingeJoint* joint = element->joint.Get();
        if (!joint) joint = &el.AddComponent<phys::HingeJoint>();
        // Automatic only while the rope is set up; Update turns it off before squeezing begins,
        // when SqueezeElement starts to assign connected anchors itself.
        joint->SetAutoConfigureConnectedAnchor(true);
        joint->SetConnectedBody(previous);
        joint->SetAnchor({-ElementAnchorX, 0});
        // The first hinge sits on the pin, where the rope may leave in any direction, so it gets
        // no angle limits.
        if (i == 0) joint->SetUseLimits(false);

        if (i == elementCount - 1) {
            q[2 * n - 2] = GetTransform().InverseTransformPoint(Vec3{e, 0}).XY();
            // The far end of the last element is tied back to the pin by a second hinge and a
            // distance joint, which closes the loop. The element's joint field still names the
            // hinge to its predecessor.
            auto& pinHinge = el.AddComponent<phys::HingeJoint>();
            pinHinge.SetAutoConfigureConnectedAnchor(true);
            pinHinge.SetConnectedBody(anchorPin.Get());
            pinHinge.SetAnchor({ElementAnchorX, 0});
            pinHinge.SetUseLimits(false);
            auto& distance = el.AddComponent<phys::DistanceJoint>();
            distance.SetAutoConfigureConnectedAnchor(true);
            distance.SetAutoConfigureDistance(true);
            distance.SetConnectedBody(anchorPin.Get());
            distance.SetAnchor({ElementAnchorX, 0});
        }
        _elements0.emplace_back(element);
        if (RemoteConfig::Get().IsNewCups() && renderer0) renderer0->SetFadeShow();
        previous = el.GetComponent<phys::Body>();
    }
    q[2 * n - 1] = q[0];
    polygon.SetPoints(q);

    // Obstacles caught inside the loop become critical.
    auto buffer = Physics2DUtils::TmpColliders();
    const phys::LayerMask criticalMask = phys::Layers::GetMask({"ObstacleCriticalCollider"});
    const int found = phys::Physics2D::Get().OverlapCollider(polygon, buffer, criticalMask, true);
    for (int i = 0; i < found; ++i) {
        auto* critical = buffer[static_cast<std::size_t>(i)]->GetComponent<ObstacleCriticalCollider>();
        if (critical && critical->GetObstacle()) critical->GetObstacle()->SetCriticalContact(_controller);
    }
    // Big balls whose centre lies inside are enclosed.
    std::vector<Vec2> worldQ(q.size());
    // The corners were stored relative to the rope for the collider, while the balls are compared
    // in world space.
    for (std::size_t i = 0; i < q.size(); ++i) worldQ[i] = GetTransform().TransformPoint(Vec3{q[i], 0}).XY();
    if (LassoChunk* chunk = _lassoChunk.Get())
        for (const auto& ball : chunk->GetBigBalls())
            if (ball && eng::IsPointInPolygon(worldQ, ball->GetTransform().Position().XY())) ball->SetInsideLasso();

    GetScene().Destroy(polygon);
    _joints.clear();
    // Gathered from the hierarchy rather than from the elements' joint fields, so that the closing
    // hinge of the last element is included.
    for (phys::HingeJoint* joint : GetEntity().GetComponentsInChildren<phys::HingeJoint>(true)) _joints.emplace_back(joint);
}

// Without an engine or a pointer system nothing counts as held, and only autoSqueeze can tighten
// the rope.
bool LassoObject::IsPointerHeld() const {
    eng::Engine* engine = GetScene().GetEngine();

    auto* input = engine ? engine->FindSystem<eng::input::PointerInput>() : nullptr;
    return input && input->IsPrimaryHeld();
}

void LassoObject::Update(float) {
    // From state 0 the first update only waits, the second fixes the connected anchors and the
    // third allows squeezing. The anchors are thus fixed before any element shrinks.
    if (state == 0) {
        state = 1;
    } else if (state == 1) {
        state = 2;
        for (const auto& joint : _joints)
            if (joint) joint->SetAutoConfigureConnectedAnchor(false);
    } else if (state == 2) {
        state = 3;
        _allowSqueeze = true;
    }
    DrawPart(renderer0.Get(), _elements0);
    DrawPart(renderer1.Get(), _elements1);
}

void LassoObject::DrawPart(VolumeLineRenderer* renderer, const std::vector<eng::Ref<LassoElement>>& elements) {
    if (!renderer) return;
    // Clearing keeps the buffer's storage, so drawing need not allocate anew each frame.
    _partPoints.clear();
    for (const auto& e : elements)
        if (e) _partPoints.push_back(e->GetTransform().LocalPosition().XY());
    renderer->UpdateLoopMesh(_partPoints);
}

void LassoObject::PhysicsStep(float fixedDt) {
    // Stays false on every early return, so the flag tells whether the latest step really
    // tightened the rope.
    _squeezing = false;
    if (_stopSqueeze || !_allowSqueeze) return;
    // Tested before the pointer, so a rope at its minimum length is reported even when the finger
    // is up. The report repeats each step until squeezing is stopped; the controller ignores it
    // outside the Squeeze state.
    if (static_cast<int>(_elements0.size()) <= minSegmentsToFail) {
        if (_controller) _controller->OnLassoReachedMinSegments();
        return;
    }
    if (!autoSqueeze && !IsPointerHeld()) return;
    _squeezing = true;
    // Counts only time spent squeezing, so the start point's happiness rests while the finger is
    // up.
    _squeezeTimeElapsed += fixedDt;
    TryUpdateStartPoint(_squeezeTimeElapsed * HappinessPerSqueezeSecond);
    // The number of squeeze points is fixed for this step, but the element count is read again for
    // each of them, because SqueezeElement may have removed an element in between.
    const int c = LassoSqueezePoints::Count(static_cast<int>(_elements0.size()));
    for (int j = 1; j <= c; ++j)
        SqueezeElement(LassoSqueezePoints::Index(j, static_cast<int>(_elements0.size()), c), SqueezeRate, fixedDt);
}

// Checks the hinges at both ends of element x: its own, and the one by which the next element
// hangs on it. If either is stretched too far the rope is already pressing on something, and
// shrinking further would only pull the hinge apart. The index must be valid.
bool LassoObject::IsHeldTaut(int x) const {
    const auto count = static_cast<int>(_elements0.size());
    float stretch = HingeStretch(*_elements0[static_cast<std::size_t>(x)]);
    if (x + 1 < count) stretch = std::max(stretch, HingeStretch(*_elements0[static_cast<std::size_t>(x + 1)]));
    return stretch > MaxHingeStretchToSqueeze;
}

// Tests against the rope's present shape, not the drawn path. The outline runs through the pin and
// the element centres in rope order; fewer than three corners enclose nothing.
bool LassoObject::IsEnclosing(Vec2 point) const {
    std::vector<Vec2> outline;
    outline.reserve(_elements0.size() + 1);
    if (anchorPin) outline.push_back(anchorPin->GetTransform().Position().XY());
    for (const auto& e : _elements0) outline.push_back(e->GetTransform().Position().XY());
    return outline.size() >= 3 && eng::IsPointInPolygon(outline, point);
}

// The element shrinks in place and its hinges draw the neighbours after it; no body is moved by hand, so
// the rope never jumps past what it presses on.
void LassoObject::SqueezeElement(int x, float rate, float fixedDt) {
    if (x < 0 || x >= static_cast<int>(_elements0.size()) || IsHeldTaut(x)) return;
    LassoElement* element = _elements0[static_cast<std::size_t>(x)].Get();
    Vec3 scale = element->GetTransform().LocalScale();
    // With fixedDt 0.02, speed 1 and rate 1, a length of 0.5 becomes 0.48.
    const float newLength = scale.x - fixedDt * _squeezeSpeed * rate;
    scale.x = std::max(MinElementScale, newLength);
    element->GetTransform().SetLocalScale(scale);
    // Compares the unclamped length, so an element is removed in the very step that would take it
    // below the minimum.
    if (newLength < MinElementScale) {
        phys::HingeJoint* removedJoint = element->joint.Get();
        // Body and anchor are read before the element is destroyed, because the next element takes
        // over this attachment and so closes the gap.
        phys::Body* connectedBody = removedJoint ? removedJoint->ConnectedBody() : nullptr;
        const Vec2 connectedAnchor = removedJoint ? removedJoint->ConnectedAnchor() : Vec2{};
        std::erase(_joints, removedJoint);
        _elements0.erase(_elements0.begin() + x);
        GetScene().Destroy(element->GetEntity());
        // After the erase, index x names the former successor; there is none if the last element
        // was removed.
        if (x < static_cast<int>(_elements0.size())) {
            if (phys::HingeJoint* successor = _elements0[static_cast<std::size_t>(x)]->joint.Get()) {
                successor->SetConnectedBody(connectedBody);
                successor->SetConnectedAnchor(connectedAnchor);
            }
        }
    }
}

void LassoObject::StopSqueeze(bool didLassoFail) {
    // Final for this rope: from now on PhysicsStep returns before doing anything.
    _stopSqueeze = true;
    if (didLassoFail) {
        ShowFailureState();
        TrySetStartPointFailState();
    }
}

// Cuts at the element whose centre is nearest to the point in x and y; on a tie the earlier
// element wins.
void LassoObject::Break(Vec3 criticalPoint) {
    if (_elements0.empty()) return;
    int nearest = 0;
    float best = eng::Distance(_elements0[0]->GetTransform().Position().XY(), criticalPoint.XY());
    for (int i = 1; i < static_cast<int>(_elements0.size()); ++i) {
        const float d = eng::Distance(_elements0[static_cast<std::size_t>(i)]->GetTransform().Position().XY(),
                                      criticalPoint.XY());
        if (d < best) {
            best = d;
            nearest = i;
        }
    }
    BreakAt(nearest);
}

void LassoObject::Break() {
    if (_elements0.empty()) return;
    // With 18 elements the cut is at index 9.
    BreakAt(static_cast<int>(_elements0.size()) / 2);
}

// Separates the rope in front of the given element, whose index must be valid. Cut at 9 of 18,
// elements 0 to 8 stay in _elements0 and 9 to 17 move to _elements1, each part with its own
// renderer. Cut at 0, everything moves.
void LassoObject::BreakAt(int index) {
    LassoElement* cut = _elements0[static_cast<std::size_t>(index)].Get();
    if (phys::HingeJoint* joint = cut->joint.Get()) {
        // The joint leaves the list before it is destroyed, so the list keeps no entry for it.
        std::erase(_joints, joint);
        GetScene().Destroy(*joint);
        cut->joint.Reset();
    }
    // Runs before the split, while _elements0 still holds both parts, so both of them fall.
    for (const auto& e : _elements0) {
        if (auto* body = e->GetComponent<phys::Body>()) {
            body->SetGravityScale(1);
            body->SetMass(0.1f);
        }
    }
    // The tail is copied before it is erased; the other order would lose it.
    _elements1.insert(_elements1.end(), _elements0.begin() + index, _elements0.end());
    _elements0.erase(_elements0.begin() + index, _elements0.end());
    StartRoutine(MoveBrokenRopeAway());
}

// Clears the broken rope away in two stages. After BrokenLayerDelay the pieces and the pin change
// layer and the joints to the pin go; after BrokenRopeFallSeconds more the elements are destroyed.
eng::Routine LassoObject::MoveBrokenRopeAway() {
    co_await eng::wait::Seconds(BrokenLayerDelay);
    const int broken = phys::Layers::NameToLayer("LassoElementBroken");
    for (auto* list : {&_elements0, &_elements1})
        for (const auto& e : *list)
            if (e) e->GetEntity().SetLayer(broken);
    if (anchorPin) anchorPin->GetEntity().SetLayer(broken);
    if (PlayContext* context = Context()) context->MakeFirstPartObstaclesNotCollideWithBalls();

    // The pieces let go of the pin and fall through everything out of view, then go.
    if (elementsRoot)
        for (phys::Joint* joint : elementsRoot->GetComponentsInChildren<phys::Joint>(true))
            if (anchorPin && joint->ConnectedBody() == anchorPin.Get()) GetScene().Destroy(*joint);
    co_await eng::wait::Seconds(BrokenRopeFallSeconds);
    for (auto* list : {&_elements0, &_elements1}) {
        for (const auto& e : *list)
            if (e) GetScene().Destroy(e->GetEntity());
        list->clear();
    }
    // The elements are gone, so their joints are forgotten too; the pin is only switched off.
    _joints.clear();
    if (anchorPin) anchorPin->GetEntity().SetActive(false);
}

void LassoObject::ShowFailureState() {
    if (renderer0) renderer0->FlickColor(FailureFlashColor, FailureFlashPart, FailureFlashPart);
    if (renderer1) renderer1->FlickColor(FailureFlashColor, FailureFlashPart, FailureFlashPart);
}

bool LassoObject::IsStartPointEnabled() { return RemoteConfig::Get().IsLassoStartPointEnabled(); }

LassoStartPoint* LassoObject::ObtainStartPoint() {
    // The chunk is asked once. A missing start point is remembered as well, so later squeeze steps
    // do not look again.
    if (!_startPointLooked) {
        _startPointLooked = true;
        if (LassoChunk* chunk = _lassoChunk.Get()) _lassoStartPoint = chunk->GetStartPoint();
    }
    return _lassoStartPoint.Get();
}

void LassoObject::TrySetStartPointFailState() {
    if (!IsStartPointEnabled()) return;
    if (LassoStartPoint* sp = ObtainStartPoint()) sp->SetFailState();
}

void LassoObject::TryUpdateStartPoint(float happinessRate) {
    if (!IsStartPointEnabled()) return;
    if (LassoStartPoint* sp = ObtainStartPoint()) sp->UpdateHappiness(happinessRate);
}

}  // namespace game
