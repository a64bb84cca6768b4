#pragma once
#include <array>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/routines/Routine.h"
#include "game/session/PlayContext.h"

namespace eng {
class Entity;
}
namespace eng::gfx {
class ParticleEffect;
}
namespace eng::phys {
class Body;
class PolygonCollider;
}  // namespace eng::phys

namespace game {

class Anchor;
class VolumeLineRenderer;

// One drawn line. It grows point by point while the finger moves, then becomes a bridge between two
// anchors, a piece hanging from one anchor, or a free dynamic body. Saws and the connector's dead zone
// cut it.
class BorderObject : public eng::Component, public PlayContextUser {
public:
    static constexpr int RoundedPointsAmount = 4;
    static constexpr float MaxOffsetBetweenRoundedPoints = 0.15f;
    static constexpr float LineZ = 0.95f;
    static constexpr float LineZScale = 3.f;
    static constexpr float MassPerLength = 0.5f;
    static constexpr float CutEffectTolerance = 1.0f;

    eng::Ref<eng::phys::Body> rb;
    eng::Ref<VolumeLineRenderer> volumeRenderer;
    eng::Ref<VolumeLineRenderer> disableVolumeRenderer;
    eng::Ref<eng::Entity> simpleParticleSystem;  // template
    eng::Ref<eng::phys::PolygonCollider> polyCollider;
    eng::Ref<eng::gfx::ParticleEffect> cutParticles;
    float radius = 0.4f;

    template <class B>
    static void Describe(B& b) {
        b.Field("rb", &BorderObject::rb)
            .Field("volumeRenderer", &BorderObject::volumeRenderer)
            .Field("disableVolumeRenderer", &BorderObject::disableVolumeRenderer)
            .Field("simpleParticleSystem", &BorderObject::simpleParticleSystem)
            .Field("polyCollider", &BorderObject::polyCollider)
            .Field("cutParticles", &BorderObject::cutParticles)
            .Field("radius", &BorderObject::radius);
    }

    void OnCreate() override;
    void OnDestroy() override;

    void Init(eng::Vec2 touchDownPos);
    void AddPoint(eng::Vec3 point);
    void SetDisablePoint(eng::Vec3 point);
    bool IsCurrentPointDisabled() const { return _disabledPoints.has_value(); }
    float EvalDisabledLineDist() const;
    void SetupStartAnchor(Anchor& anchor);
    void SetupEndAnchor(Anchor& anchor);
    void ResetAnchors();
    void FinalizeBorder();
    // Cuts the line near a world point.
    void CutBorder(eng::Vec3 cutPoint);

    eng::Vec2 GetLastPoint() const;
    int GetPointsAmount() const { return static_cast<int>(_edgePoints.size()); }
    float GetRadius() const { return radius; }
    bool IsInitialized() const { return _initialized; }
    bool IsFinalized() const { return _finalized; }
    bool IsHalfCut() const { return _isHalfCut; }
    const std::vector<eng::Vec2>& EdgePoints() const { return _edgePoints; }
    bool CheckingBorderWithoutAnchors() const;
    // The first point of the collider outline, in world space.
    eng::Vec3 GetPolyColliderPoint() const;
    // The line point nearest to a world point, in world space (none without points).
    std::optional<eng::Vec3> GetNearestWorldPoint(eng::Vec2 worldPoint) const;
    Anchor* GetStartAnchor() const { return _startAnchor.Get(); }
    Anchor* GetEndAnchor() const { return _endAnchor.Get(); }
    const std::vector<eng::Vec2>& GetColliderOutline() const { return _outline; }

    // Outline of a thick polyline: one side forward, the other back, flat ends.
    static std::vector<eng::Vec2> EvalPolyColliderPoints(const std::vector<eng::Vec2>& points, float radius);
    // The collider's pieces: one quad per segment, its ends offset as the outline offsets them, so the
    // quads tile the outline of the same points.
    static std::vector<std::array<eng::Vec2, 4>> EvalSegmentPieces(const std::vector<eng::Vec2>& points, float radius);
    // The k-th cap point offset from a along d (k = 1..4).
    static eng::Vec2 EvalRoundedPointOffset(eng::Vec2 d, float s, int k);

private:
    void CreatePolyCollider();
    void UpdateVolume(int roundedStart, int roundedEnd);
    void ClearDisabled();
    void RemoveFrom(int index);
    void StartCutEffect(std::vector<eng::Vec2> cutPoints);
    eng::Routine CutEffect(std::vector<eng::Vec2> points);
    eng::Vec3 ToWorld(eng::Vec2 local) const;
    float EvalLength() const;

    std::vector<eng::Vec2> _edgePoints;
    std::vector<eng::Vec2> _outline;
    eng::Ref<eng::Entity> _currentParticleSystem;
    eng::Vec2 _touchDownPos;
    eng::Ref<Anchor> _startAnchor;
    eng::Ref<Anchor> _endAnchor;
    bool _isFirstDisablePoint = false;
    std::optional<std::array<eng::Vec2, 2>> _disabledPoints;
    bool _initialized = false;
    bool _finalized = false;
    bool _isHalfCut = false;
};

}  // namespace game
