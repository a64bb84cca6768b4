#pragma once
#include "engine/core/Object.h"
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Math.h"
#include "engine/physics/Body.h"
#include "engine/physics/HingeJoint.h"
#include "engine/routines/Routine.h"
#include "game/border/VolumeLineRenderer.h"
#include "game/balls/BigBall.h"
#include "game/level/LassoChunk.h"
#include "game/lasso/LassoElement.h"
#include "game/session/PlayContext.h"

namespace game {

class ILassoGameController;
class LassoChunk;
class LassoElement;
class LassoStartPoint;
class VolumeLineRenderer;

// The lasso rope: a closed chain of elements on hinges, both ends on one anchor pin. It squeezes a few
// elements each physics step while the finger is held, and can be cut open.
class LassoObject : public eng::Component, public PlayContextUser {
public:
    static constexpr int minSegmentsToFail = 10;
    static constexpr float SqueezeRate = 1.2f;
    static constexpr float MinElementScale = 0.01f;
    static constexpr float ElementAnchorX = 0.55f;
    static constexpr float HappinessPerSqueezeSecond = 0.75f;
    static constexpr float BrokenLayerDelay = 0.5f;
    // Seconds a broken rope falls, touching nothing, before it is removed.
    static constexpr float BrokenRopeFallSeconds = 2.5f;
    static constexpr eng::Color FailureFlashColor{1, 0.2f, 0, 1};
    static constexpr float FailureFlashPart = 0.2f;
    // An element shrinks only while the rope beside it is slack: where a ball or an obstacle holds the rope
    // taut (a hinge pulled further apart than this), it waits, so the rope presses instead of cutting through.
    static constexpr float MaxHingeStretchToSqueeze = 0.1f;

    eng::Ref<eng::phys::Body> anchorPin;
    eng::Ref<LassoElement> elTemplate;
    eng::Ref<eng::Entity> elementsRoot;
    bool autoSqueeze = false;
    eng::Ref<VolumeLineRenderer> renderer0;
    eng::Ref<VolumeLineRenderer> renderer1;
    int state = 0;

    template <class B>
    static void Describe(B& b) {
        b.Field("anchorPin", &LassoObject::anchorPin)
            .Field("elTemplate", &LassoObject::elTemplate)
            .Field("elementsRoot", &LassoObject::elementsRoot)
            .Field("autoSqueeze", &LassoObject::autoSqueeze)
            .Field("renderer0", &LassoObject::renderer0)
            .Field("renderer1", &LassoObject::renderer1);
    }

    // Builds the rope along the drawn closed path (world units, N >= 2 points).
    void CreateRope(std::span<const eng::Vec2> points);
    void StopSqueeze(bool didLassoFail);
    // Cuts at the element nearest to the point.
    void Break(eng::Vec3 criticalPoint);
    // Cuts at the middle element.
    void Break();
    void ShowFailureState();
    void TrySetStartPointFailState();
    void TryUpdateStartPoint(float happinessRate);

    // Who hears the minimum-length report.
    void SetController(ILassoGameController* controller) { _controller = controller; }
    // The chunk whose big balls and start point the rope works with.
    void SetLassoChunk(LassoChunk* chunk) { _lassoChunk = chunk; }
    LassoChunk* GetLassoChunk() const { return _lassoChunk.Get(); }
    const std::vector<eng::Ref<LassoElement>>& GetElements0() const { return _elements0; }
    const std::vector<eng::Ref<LassoElement>>& GetElements1() const { return _elements1; }
    const std::vector<eng::Ref<eng::phys::HingeJoint>>& GetJoints() const { return _joints; }
    float GetSqueezeTimeElapsed() const { return _squeezeTimeElapsed; }
    bool IsSqueezeAllowed() const { return _allowSqueeze && !_stopSqueeze; }
    // The rope squeezed in the last physics step (the finger held, or a rope that squeezes by itself).
    bool IsSqueezing() const { return _squeezing && IsSqueezeAllowed(); }
    // The point lies inside the loop the pin and the rope's elements make now.
    bool IsEnclosing(eng::Vec2 point) const;

    void Update(float dt) override;
    void PhysicsStep(float fixedDt) override;

private:
    void SqueezeElement(int index, float rate, float fixedDt);
    bool IsHeldTaut(int index) const;
    void BreakAt(int index);
    eng::Routine MoveBrokenRopeAway();
    LassoStartPoint* ObtainStartPoint();
    static bool IsStartPointEnabled();
    bool IsPointerHeld() const;

    // Draws one part of the rope through its elements' local positions.
    void DrawPart(VolumeLineRenderer* renderer, const std::vector<eng::Ref<LassoElement>>& elements);

    std::vector<eng::Ref<LassoElement>> _elements0;
    std::vector<eng::Ref<LassoElement>> _elements1;
    std::vector<eng::Ref<eng::phys::HingeJoint>> _joints;
    std::vector<eng::Vec2> _partPoints;
    float _squeezeSpeed = 7.0f;
    bool _stopSqueeze = false;
    bool _allowSqueeze = false;
    bool _squeezing = false;
    float _squeezeTimeElapsed = 0;
    eng::Ref<LassoStartPoint> _lassoStartPoint;
    bool _startPointLooked = false;
    ILassoGameController* _controller = nullptr;
    eng::Ref<LassoChunk> _lassoChunk;
};

}  // namespace game
