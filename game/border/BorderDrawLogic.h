#pragma once
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/session/PlayContext.h"

namespace eng::gfx {
class Camera;
}
namespace eng::input {
struct PointerEventData;
}

namespace game {

class BorderObject;
class SessionData;

// The geometry of line drawing: turns finger positions into line points 0.6 apart, refuses points in
// forbidden places, snaps ends to free anchors and finishes or cancels the line.
class BorderDrawLogic : public eng::Component, public PlayContextUser {
public:
    static constexpr float RefusedLineSeconds = 0.8f;
    static constexpr eng::Color RefusedLineColor{1, 0.2f, 0, 1};
    enum class ProcessPointResult { Restricted = 0, Processed = 1, FinishDraw = 2, AnotherInteractiveObject = 3 };

    static constexpr float MinDistBetweenBorders = 0.6f;
    static constexpr float DirectionRayLengthRate = 1.1f;
    static constexpr eng::phys::LayerMask InteractiveButtonsMask = 1;
    static constexpr const char* InteractiveButtonTag = "InteractiveButton";

    eng::Ref<BorderObject> borderTemplate;

    template <class B>
    static void Describe(B& b) {
        b.Field("borderTemplate", &BorderDrawLogic::borderTemplate);
    }

    void Init(SessionData& sessionData);

    void OnPointerDown(const eng::input::PointerEventData& eventData);
    void OnDrag(const eng::input::PointerEventData& eventData);
    void OnPointerUp();
    // The same in world points of the play plane.
    void BeginDraw(eng::Vec2 worldPoint);
    void Drag(eng::Vec2 worldPoint);
    void FinishDraw();
    void ClearBorder();
    // A line the player drew but that cannot stay: it stops touching anything, flashes the failure
    // colour and goes, so the player sees why no line was spent.
    void RefuseBorder();

    bool IsDrawing() const { return _isDrawing; }
    BorderObject* GetCurrentBorder() const { return _currentBorder.Get(); }

    bool CheckPointAllowed(eng::Vec2 point) const;
    bool CheckDirectionAllowed(eng::Vec2 start, eng::Vec2 end);
    bool CheckActiveMechanics(eng::Vec2 point) const;
    eng::phys::LayerMask GetDrawRestrictionLayerMask() const { return _drawRestrictionLayerMask; }

private:
    ProcessPointResult ProcessPoint(eng::Vec2 point, bool firstPoint);
    bool IsBlocking(const eng::phys::Collider& collider) const;
    float QueryRadius() const;
    eng::Vec2 ToWorld(const eng::input::PointerEventData& eventData) const;
    void MakeLightHaptic() const;

    std::array<eng::phys::RaycastHit, 10> _checkRaycastHit2Ds{};
    bool _isDrawing = false;
    eng::Ref<BorderObject> _currentBorder;
    SessionData* _sessionData = nullptr;
    eng::phys::LayerMask _anchorMask = 0;
    int _noDrawLayer = -1;
    int _allowDrawLayer = -1;
    eng::phys::LayerMask _drawRestrictionLayerMask = eng::phys::AllLayers;
};

}  // namespace game
