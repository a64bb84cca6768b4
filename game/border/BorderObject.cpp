/*
 * Keeps a drawn line as a list of local points and derives everything visible or solid from it:
 * the volume mesh, the outline and the collider pieces. Init comes first, AddPoint then grows the
 * list, FinalizeBorder closes it and picks bridge or dynamic body, and CutBorder later shortens or
 * splits it. Whoever changes the list must refresh both the mesh and the collider, since neither
 * follows it by itself. After finalizing or splitting, a piece held by one anchor has the held end
 * at index 0, because cutting drops the tail.
 */
#include "game/border/BorderObject.h"

#include <algorithm>
#include <limits>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/geometry/Rdp.h"
#include "engine/physics/Body.h"
#include "engine/physics/PolygonCollider.h"
#include "engine/render/ParticleEffect.h"
#include "game/border/Anchor.h"
#include "game/border/VolumeLineRenderer.h"
#include "game/services/HapticService.h"

namespace game {

namespace {
// An empty reference counts as not used, so callers need no null check of their own.
bool IsUsed(const eng::Ref<Anchor>& anchor) {
    return anchor && anchor->GetState() == Anchor::State::Used;
}
}  // namespace

// Only z is overwritten, in both position and scale; x and y keep what the entity was placed with.
void BorderObject::OnCreate() {
    eng::Transform& t = GetTransform();
    eng::Vec3 p = t.LocalPosition();
    t.SetLocalPosition({p.x, p.y, LineZ});
    eng::Vec3 s = t.LocalScale();
    t.SetLocalScale({s.x, s.y, LineZScale});
    if (auto* v = volumeRenderer.Get()) v->SetRadius(radius);
    if (auto* v = disableVolumeRenderer.Get()) v->SetRadius(radius);
    // The cut effect moves on its own in world space.
    if (auto* cut = cutParticles.Get())
        if (cut->GetEntity().IsDescendantOf(GetEntity())) cut->GetTransform().SetParent(nullptr, true);
}

// OnCreate may have detached the cut effect, so it would not go with this entity. It is destroyed
// with a delay of 2 so that a running effect can play on, and the pending check avoids scheduling
// it twice. An effect still below this entity is left alone.
void BorderObject::OnDestroy() {
    if (auto* cut = cutParticles.Get())
        if (!cut->GetEntity().IsDescendantOf(GetEntity()) && !cut->GetEntity().PendingDestroy())
            cut->GetScene().Destroy(cut->GetEntity(), 2.f);
    if (auto* sparkle = _currentParticleSystem.Get())
        if (!sparkle->PendingDestroy()) sparkle->GetScene().Destroy(*sparkle);
}

// A second call logs an error and changes nothing, so the touch position and the sparkle copy are
// set up once per line. The touch position serves as the start of a refused stretch while the line
// has no points.
void BorderObject::Init(eng::Vec2 touchDownPos) {
    if (_initialized) {
        eng::Log::Error("Border object has already been initialized");
        return;
    }
    _touchDownPos = touchDownPos;
    _initialized = true;
    if (eng::Entity* sparkle = simpleParticleSystem.Get()) {
        eng::Entity& copy = GetScene().Instantiate(*sparkle);
        _currentParticleSystem.Reset(&copy);
    }
}

eng::Vec2 BorderObject::EvalRoundedPointOffset(eng::Vec2 d, float s, int k) {
    // Spaced s along the segment, so the cap hugs its end whatever the segment's length.
    return d.Normalized() * (s * static_cast<float>(k));
}

// The first point only places the sparkle, as one point has no segment to draw. The second inserts
// four cap points after the first, taking the list from 2 to 6 points; later calls append just
// one. From the second point on, each call rebuilds mesh and collider.
void BorderObject::AddPoint(eng::Vec3 point) {
    const eng::Vec2 p = point.XY();
    _edgePoints.push_back(p);
    auto moveSparkle = [&] {
        if (eng::Entity* sparkle = _currentParticleSystem.Get()) {
            sparkle->GetTransform().SetPosition(point);
            if (auto* fx = sparkle->GetComponent<eng::gfx::ParticleEffect>(); fx && !fx->IsPlaying()) fx->Play();
        }
    };
    if (_edgePoints.size() == 1) {
        moveSparkle();
        return;
    }
    if (_edgePoints.size() == 2) {
        const eng::Vec2 first = _edgePoints[0];
        const eng::Vec2 d = _edgePoints[1] - first;
        // A quarter of the length is the upper limit, so the fourth cap point never passes the
        // segment's end. A segment of 0.4 gives s = 0.1 and a cap at 0.1 to 0.4; a segment of 1
        // gives 0.15 and a cap at 0.15 to 0.6.
        const float s = std::min(MaxOffsetBetweenRoundedPoints, 0.25f * d.Length());
        std::array<eng::Vec2, RoundedPointsAmount> cap;
        for (int k = 1; k <= RoundedPointsAmount; ++k) cap[k - 1] = first + EvalRoundedPointOffset(d, s, k);
        _edgePoints.insert(_edgePoints.begin() + 1, cap.begin(), cap.end());
    }
    // Re-arms the haptic: the next refused point after an accepted one buzzes again.
    _isFirstDisablePoint = false;
    moveSparkle();
    UpdateVolume(RoundedPointsAmount, 2);
    CreatePolyCollider();
    ClearDisabled();
}

// Shows the refused stretch from the last accepted point to the finger without touching the line
// itself. The flag lets a run of refused points buzz once rather than on each drag event.
void BorderObject::SetDisablePoint(eng::Vec3 point) {
    const eng::Vec2 from = _edgePoints.empty() ? _touchDownPos : _edgePoints.back();
    _disabledPoints = std::array<eng::Vec2, 2>{from, point.XY()};
    if (!_isFirstDisablePoint) {
        _isFirstDisablePoint = true;
        if (HapticService* haptic = ContextHaptics()) haptic->MakeDisableDraw();
    }
    if (auto* v = disableVolumeRenderer.Get()) v->UpdateMesh(*_disabledPoints, 0, 0);
}

float BorderObject::EvalDisabledLineDist() const {
    if (!_disabledPoints) return 0.f;
    return eng::Distance((*_disabledPoints)[0], (*_disabledPoints)[1]);
}

void BorderObject::ClearDisabled() {
    _disabledPoints.reset();
    if (auto* v = disableVolumeRenderer.Get()) v->Clear();
}

void BorderObject::SetupStartAnchor(Anchor& anchor) {
    _startAnchor.Reset(&anchor);
    anchor.SetUsedInDraw();
}

void BorderObject::SetupEndAnchor(Anchor& anchor) {
    _endAnchor.Reset(&anchor);
    anchor.SetUsedInDraw();
}

// Frees the anchors but keeps the references, so CheckingBorderWithoutAnchors gives the same
// answer as before.
void BorderObject::ResetAnchors() {
    if (auto* a = _startAnchor.Get()) a->SetFree();
    if (auto* a = _endAnchor.Get()) a->SetFree();
}

bool BorderObject::CheckingBorderWithoutAnchors() const { return !_startAnchor && !_endAnchor; }

// An empty line gives the zero vector, which looks the same as a real point at the origin; check
// GetPointsAmount where that matters.
eng::Vec2 BorderObject::GetLastPoint() const { return _edgePoints.empty() ? eng::Vec2{} : _edgePoints.back(); }

// Cap points lie in order on the segment they divide, so they do not change the sum and the mass
// derived from it.
float BorderObject::EvalLength() const {
    float length = 0;
    for (std::size_t i = 1; i < _edgePoints.size(); ++i) length += eng::Distance(_edgePoints[i - 1], _edgePoints[i]);
    return length;
}

// Rounds the far end, then chooses the line's fate. With both anchors it becomes a bridge and its
// body is left as it is. Otherwise the body turns dynamic with a mass of 0.5 per unit of length,
// so a line of length 4 weighs 2, and it hangs from its one anchor if it has one.
void BorderObject::FinalizeBorder() {
    ClearDisabled();
    _finalized = true;
    if (_edgePoints.size() >= 2) {
        const eng::Vec2 last = _edgePoints.back();
        const eng::Vec2 d = _edgePoints[_edgePoints.size() - 2] - last;
        const float s = std::min(MaxOffsetBetweenRoundedPoints, 0.25f * d.Length());
        // Runs from the segment's start towards the last point.
        std::array<eng::Vec2, RoundedPointsAmount> cap;
        // Offsets count back from the last point, so the array is filled from its end to keep the
        // points in line order. With s = 0.1 the cap lies 0.4, 0.3, 0.2 and 0.1 before the last
        // point.
        for (int k = 1; k <= RoundedPointsAmount; ++k)
            cap[RoundedPointsAmount - k] = last + EvalRoundedPointOffset(d, s, k);
        _edgePoints.insert(_edgePoints.end() - 1, cap.begin(), cap.end());
    }
    if (_startAnchor && _endAnchor) {
        for (Anchor* a : {_startAnchor.Get(), _endAnchor.Get()}) {
            a->SetUsedWithoutJoint();
            a->ReduceCollider();
        }
        UpdateVolume(RoundedPointsAmount, RoundedPointsAmount);
        CreatePolyCollider();
        return;
    }
    if (auto* body = rb.Get()) {
        body->SetBodyType(eng::phys::BodyType::Dynamic);
        body->SetMass(MassPerLength * EvalLength());
        if (Anchor* anchor = _startAnchor ? _startAnchor.Get() : _endAnchor.Get()) anchor->SetupJoint(*body);
    }
    UpdateVolume(RoundedPointsAmount, RoundedPointsAmount);
    // Puts the held end at index 0. CutBorder erases from an index to the end of the list, so
    // without this the part on the anchor would be the one to vanish.
    if (IsUsed(_endAnchor)) std::reverse(_edgePoints.begin(), _edgePoints.end());
    CreatePolyCollider();
}

eng::Vec3 BorderObject::ToWorld(eng::Vec2 local) const {
    return GetTransform().TransformPoint({local.x, local.y, 0.f});
}

// Compares stored points only, not the stretches between them, by squared distance in the plane.
// On a tie the earlier point wins, and the result has z 0 rather than the line's own depth.
std::optional<eng::Vec3> BorderObject::GetNearestWorldPoint(eng::Vec2 worldPoint) const {
    std::optional<eng::Vec3> best;
    float bestDist = std::numeric_limits<float>::max();
    for (eng::Vec2 p : _edgePoints) {
        const eng::Vec3 w = ToWorld(p);
        const float d = (w.XY() - worldPoint).LengthSquared();
        if (d < bestDist) {
            bestDist = d;
            best = eng::Vec3{w.x, w.y, 0.f};
        }
    }
    return best;
}

// Without an outline this falls back to the entity's origin, with its z kept; otherwise z is 0.
eng::Vec3 BorderObject::GetPolyColliderPoint() const {
    if (_outline.empty()) return ToWorld({});
    const eng::Vec3 w = ToWorld(_outline.front());
    return {w.x, w.y, 0.f};
}

// Finds the stored point nearest to the cut and drops the line from one point before it. A line
// held at both ends is split in two instead, and each half then has one anchor, so a later cut
// simply shortens it.
void BorderObject::CutBorder(eng::Vec3 cutPoint) {
    if (_edgePoints.empty()) {
        _outline.clear();
        if (auto* c = polyCollider.Get()) c->Clear();
        return;
    }
    int nearest = 0;
    float bestDist = std::numeric_limits<float>::max();
    for (int k = 0; k < GetPointsAmount(); ++k) {
        const float d = (ToWorld(_edgePoints[k]).XY() - cutPoint.XY()).LengthSquared();
        if (d < bestDist) {
            bestDist = d;
            nearest = k;
        }
    }
    int i = std::max(0, nearest - 1);
    const int count = GetPointsAmount();
    const bool bothUsed = IsUsed(_startAnchor) && IsUsed(_endAnchor);
    if (!bothUsed) {
        // A free line keeps its longer part. With 10 points and i = 2 the order is reversed and i
        // becomes 8, so the old points 1 and 0 go and the old 2 to 9 stay. With i = 0 the index
        // becomes the count and nothing is removed.
        if (CheckingBorderWithoutAnchors() && i < count / 2) {
            std::reverse(_edgePoints.begin(), _edgePoints.end());
            i = count - i;
        }
        // Copied before RemoveFrom erases these points, as the effect still has to travel along
        // them.
        std::vector<eng::Vec2> cut(_edgePoints.begin() + std::min(i, count), _edgePoints.end());
        RemoveFrom(i);
        if (!cut.empty()) StartCutEffect(std::move(cut));
        return;
    }
    if (_isHalfCut) return;
    // Split: this piece keeps the start anchor, a copy takes the rest and the end anchor.
    _isHalfCut = true;
    eng::Entity& copyEntity = GetScene().Instantiate(GetEntity());
    HandContextTo(copyEntity);

    BorderObject& copy = *copyEntity.GetComponent<BorderObject>();
    if (auto* body = rb.Get()) body->SetBodyType(eng::phys::BodyType::Dynamic);
    if (auto* body = copy.rb.Get()) body->SetBodyType(eng::phys::BodyType::Dynamic);
    // The copy takes the points from i on and RemoveFrom(i) later erases the same ones here, so no
    // point is in both. With 10 points and i = 4, this piece keeps 0 to 3 and the copy gets 4 to
    // 9.
    copy._edgePoints.assign(_edgePoints.begin() + i, _edgePoints.end());
    copy._endAnchor = _endAnchor;
    copy._startAnchor = nullptr;
    copy._isHalfCut = true;
    copy._finalized = true;
    copy.Init(_touchDownPos);
    // The copy hangs from the end anchor, so its list is turned to start there, as later cuts
    // expect.
    std::reverse(copy._edgePoints.begin(), copy._edgePoints.end());
    // Gives the copy an effect of its own, so each piece plays, moves and finally destroys a
    // separate one.
    if (auto* cut = cutParticles.Get()) {
        eng::Entity& fx = GetScene().Instantiate(cut->GetEntity());
        copy.cutParticles.Reset(fx.GetComponent<eng::gfx::ParticleEffect>());
    }
    // Must come before _endAnchor is cleared below, as the joint is made through that reference.
    if (copy.rb && _endAnchor) _endAnchor->SetupJoint(*copy.rb);
    copy.UpdateVolume(0, 0);
    copy.CreatePolyCollider();
    if (rb && _startAnchor) _startAnchor->SetupJoint(*rb);
    _endAnchor = nullptr;
    RemoveFrom(i);
}

// An index at or past the end erases nothing, yet the effect still plays and the mesh is rebuilt.
// Fewer than two points cannot form a segment, so outline and collider are emptied.
void BorderObject::RemoveFrom(int index) {
    if (auto* cut = cutParticles.Get()) cut->Play();
    if (index < GetPointsAmount()) _edgePoints.erase(_edgePoints.begin() + index, _edgePoints.end());
    if (auto* v = volumeRenderer.Get()) v->Clear();
    UpdateVolume(0, 0);
    if (_edgePoints.size() < 2) {
        _outline.clear();
        if (auto* c = polyCollider.Get()) c->Clear();
    } else {
        CreatePolyCollider();
    }
}

void BorderObject::StartCutEffect(std::vector<eng::Vec2> cutPoints) {
    StartRoutine(CutEffect(std::move(cutPoints)));
}

// Moves the effect along the simplified cut-off points, one per frame. The points are taken by
// value because the routine outlives the call that started it. Each is converted to world space
// when reached, so the path follows a line that is already moving.
eng::Routine BorderObject::CutEffect(std::vector<eng::Vec2> points) {
    const std::vector<eng::Vec2> simple = eng::Rdp::Simplify(points, CutEffectTolerance);
    auto* cut = cutParticles.Get();
    if (!cut || simple.empty()) co_return;
    cut->GetTransform().SetPosition(ToWorld(simple.front()));
    cut->Play();
    for (std::size_t k = 1; k < simple.size(); ++k) {
        co_await eng::wait::NextFrame();
        // The effect may have been destroyed while the routine waited, so the reference is tested
        // before the raw pointer is used again.
        if (!cutParticles) co_return;
        cut->GetTransform().SetPosition(ToWorld(simple[k]));
    }
}

void BorderObject::UpdateVolume(int roundedStart, int roundedEnd) {
    if (auto* v = volumeRenderer.Get()) v->UpdateMesh(_edgePoints, roundedStart, roundedEnd);
}

// Left offsets fill the array from the front and right offsets from the back, so walking it goes
// round the line once. Each point uses the direction of the segment after it, and the last reuses
// the one before. Points (0,0) and (1,0) with r = 0.4 give (0,0.4), (1,0.4), (1,-0.4), (0,-0.4).
std::vector<eng::Vec2> BorderObject::EvalPolyColliderPoints(const std::vector<eng::Vec2>& points, float r) {
    const int n = static_cast<int>(points.size());
    std::vector<eng::Vec2> out(static_cast<std::size_t>(2 * n));
    if (n < 2) return {};
    for (int i = 0; i < n; ++i) {
        const eng::Vec2 d = i < n - 1 ? points[i + 1] - points[i] : points[n - 1] - points[n - 2];
        const eng::Vec2 left = eng::Vec2{-d.y, d.x}.Normalized() * r;
        const eng::Vec2 right = eng::Vec2{d.y, -d.x}.Normalized() * r;
        out[i] = points[i] + left;
        out[2 * n - 1 - i] = points[i] + right;
    }
    return out;
}

std::vector<std::array<eng::Vec2, 4>> BorderObject::EvalSegmentPieces(const std::vector<eng::Vec2>& points, float r) {
    const std::vector<eng::Vec2> outline = EvalPolyColliderPoints(points, r);
    const std::size_t n = points.size();
    std::vector<std::array<eng::Vec2, 4>> pieces;
    if (n < 2) return pieces;
    pieces.reserve(n - 1);
    // The right side is stored backwards, so point k has its partner at 2n - 1 - k. For n = 3 the
    // first quad is 0, 1, 4, 5 and the second 1, 2, 3, 4; they share the edge 1-4.
    for (std::size_t k = 0; k + 1 < n; ++k)
        pieces.push_back({outline[k], outline[k + 1], outline[2 * n - 2 - k], outline[2 * n - 1 - k]});
    return pieces;
}

void BorderObject::CreatePolyCollider() {
    // Stored even when there is no collider, because GetPolyColliderPoint and GetColliderOutline
    // read it.
    _outline = EvalPolyColliderPoints(_edgePoints, radius);
    auto* c = polyCollider.Get();
    if (!c) return;
    if (_outline.empty()) {
        c->Clear();
        return;
    }
    // Convex pieces along the line, not the outline cut into long slivers: each piece's bounds stay
    // close to its shape, so the broad phase pairs a ball only with the pieces it is near. The drawing
    // already spaces the points; the pieces cover exactly the outline of the same points.
    const auto pieces = EvalSegmentPieces(_edgePoints, radius);
    c->SetPathCount(static_cast<int>(pieces.size()));
    for (std::size_t i = 0; i < pieces.size(); ++i) c->SetPath(static_cast<int>(i), pieces[i]);
}

}  // namespace game
