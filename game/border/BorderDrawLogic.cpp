/*
 * Turns pointer movement into a border line. A press creates a line object from the template,
 * drags add evenly spaced points to it, and ProcessPoint checks each one and snaps it to a free
 * anchor. Reaching a second anchor or lifting the pointer leads to FinishDraw, which keeps,
 * refuses or discards the line. The line in progress is shared through _currentBorder, and the
 * layer masks come from Init, which has to run before the first touch.
 */
#include "game/border/BorderDrawLogic.h"

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/PointerEventData.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "game/balls/BallLayersUtil.h"
#include "game/balls/Physics2DUtils.h"
#include "game/border/Anchor.h"
#include "game/border/BorderObject.h"
#include "game/border/VolumeLineRenderer.h"
#include "game/session/PlayContext.h"
#include "game/services/HubkitApp.h"
#include "game/session/SessionData.h"
#include "game/services/HapticService.h"

namespace game {

void BorderDrawLogic::Init(SessionData& sessionData) {
    using eng::phys::Layers;
    _sessionData = &sessionData;
    _anchorMask = Layers::GetMask({"Anchor"});
    _noDrawLayer = Layers::NameToLayer("NotDrawingMask");
    _allowDrawLayer = Layers::NameToLayer("AllowDrawingLayer");
    std::vector<std::string> excluded = BallLayersUtil::ObtainBallLayerNames();
    excluded.emplace_back("Anchor");
    excluded.emplace_back("Border");
    // Everything except balls, anchors and other borders can stop a line, so lines may be drawn
    // across those three.
    _drawRestrictionLayerMask = eng::phys::AllLayers & ~Layers::GetMask(excluded);
}

// Serves the overlap checks and, multiplied, the anchor snap; 0.4 stands in when there is no
// template.
float BorderDrawLogic::QueryRadius() const { return borderTemplate ? borderTemplate->radius : 0.4f; }

void BorderDrawLogic::MakeLightHaptic() const {
    if (HapticService* haptic = ContextHaptics()) haptic->MakeLight();
}

eng::Vec2 BorderDrawLogic::ToWorld(const eng::input::PointerEventData& eventData) const {
    eng::gfx::Camera* cam = eng::gfx::Camera::Main();
    if (!cam) return eventData.position;
    // A camera at z -10 gives a depth of 10, which lands the point on the z = 0 plane.
    const float targetZ = -cam->GetTransform().Position().z;
    return cam->ScreenToWorldPoint(eventData.position, targetZ).XY();
}

void BorderDrawLogic::OnPointerDown(const eng::input::PointerEventData& eventData) { BeginDraw(ToWorld(eventData)); }

void BorderDrawLogic::OnDrag(const eng::input::PointerEventData& eventData) { Drag(ToWorld(eventData)); }

void BorderDrawLogic::OnPointerUp() { FinishDraw(); }

void BorderDrawLogic::BeginDraw(eng::Vec2 worldPoint) {
    _isDrawing = true;
    if (!borderTemplate) return;
    eng::Entity& line = GetScene().Instantiate(borderTemplate->GetEntity());
    // The context is handed over before activation, so code that runs on activation can already
    // use it.
    HandContextTo(line);
    line.SetActive(true);
    _currentBorder.Reset(line.GetComponent<BorderObject>());
    // The first point may be refused; the line object then stays uninitialised and Drag tries
    // again.
    ProcessPoint(worldPoint, true);
    if (_currentBorder && _currentBorder->IsInitialized()) MakeLightHaptic();
}

void BorderDrawLogic::Drag(eng::Vec2 worldPoint) {
    if (!_isDrawing) return;
    BorderObject* border = _currentBorder.Get();
    if (!border) return;
    // The press began on a spot that was not allowed, so each drag is treated as a possible first
    // point until one is accepted.
    if (!border->IsInitialized()) {
        ProcessPoint(worldPoint, true);
        if (border->IsInitialized()) MakeLightHaptic();
        return;
    }
    eng::Vec2 a = border->GetLastPoint();
    // Fills a fast drag with points one minimum distance apart. A pointer 3.5 distances away adds
    // three points, and the remaining half waits for the next drag.
    while (eng::Distance(a, worldPoint) > MinDistBetweenBorders) {
        const eng::Vec2 next = a + (worldPoint - a).Normalized() * MinDistBetweenBorders;
        const ProcessPointResult result = ProcessPoint(next, false);
        if (result == ProcessPointResult::FinishDraw) {
            FinishDraw();
            return;
        }
        if (result == ProcessPointResult::Restricted) {
            // The line stops at its last good point but drawing goes on, and the next drag tries
            // again from there. The blocked stretch counts in FinishDraw.
            border->SetDisablePoint({worldPoint, 0.f});
            return;
        }
        a = next;
    }
}

BorderDrawLogic::ProcessPointResult BorderDrawLogic::ProcessPoint(eng::Vec2 point, bool firstPoint) {
    BorderObject& border = *_currentBorder;
    if (firstPoint) {
        if (CheckActiveMechanics(point)) return ProcessPointResult::AnotherInteractiveObject;
        if (!CheckPointAllowed(point)) return ProcessPointResult::Restricted;
        // Init comes only after both checks, because IsInitialized is how the other methods tell
        // that a line has really begun.
        border.Init(point);
    } else if (!CheckDirectionAllowed(border.GetLastPoint(), point)) {
        return ProcessPointResult::Restricted;
    }
    // With a radius of 0.4 and a multiplier of 1.5, anchors within 0.6 of the point are caught.
    const float snapRadius = QueryRadius() * HubkitApp::GetGameConfig().borderSnapToAnchorRadiusMultiplier;
    auto buffer = Physics2DUtils::TmpColliders();
    const int found = eng::phys::Physics2D::Get().OverlapCircle(point, snapRadius, buffer, _anchorMask);
    if (found > 0) {
        Anchor* anchor = buffer[0]->GetEntity().GetComponentInParent<Anchor>();
        if (anchor && anchor->GetState() == Anchor::State::Free) {
            ProcessPointResult result = ProcessPointResult::Processed;
            // A line without points starts at this anchor; one that already has points ends here.
            if (border.GetPointsAmount() > 0) {
                border.SetupEndAnchor(*anchor);
                result = ProcessPointResult::FinishDraw;
            } else {
                border.SetupStartAnchor(*anchor);
            }
            const eng::Vec3 p = anchor->GetTransform().Position();
            // The anchor's centre replaces the touched point, so the line meets the pin exactly.
            border.AddPoint({p.x, p.y, 0.f});
            return result;
        }
    }
    border.AddPoint({point, 0.f});
    return ProcessPointResult::Processed;
}

// Triggers block only on the no-draw layer, while solid colliders block everywhere except on the
// allow layer.
bool BorderDrawLogic::IsBlocking(const eng::phys::Collider& collider) const {
    const int layer = collider.GetEntity().Layer();
    if (collider.IsTrigger()) return layer == _noDrawLayer;
    return layer != _allowDrawLayer;
}

bool BorderDrawLogic::CheckPointAllowed(eng::Vec2 point) const {
    auto buffer = Physics2DUtils::TmpColliders();
    const int found =
        eng::phys::Physics2D::Get().OverlapCircle(point, QueryRadius(), buffer, _drawRestrictionLayerMask);
    for (int k = 0; k < found; ++k)
        if (IsBlocking(*buffer[k])) return false;
    return true;
}

// Casts a ray along the step, so a thin obstacle between two points is noticed even if neither
// point touches it.
bool BorderDrawLogic::CheckDirectionAllowed(eng::Vec2 start, eng::Vec2 end) {
    const eng::Vec2 d = end - start;
    const float length = d.Length();
    // Two equal points have no direction, and dividing by the length would fail.
    if (length <= 0.f) return true;
    const int hits = eng::phys::Physics2D::Get().Raycast(start, d / length, DirectionRayLengthRate * length,
                                                         _checkRaycastHit2Ds, _drawRestrictionLayerMask);
    for (int k = 0; k < hits; ++k)
        if (_checkRaycastHit2Ds[k].collider && IsBlocking(*_checkRaycastHit2Ds[k].collider)) return false;
    return true;
}

// Tells whether the press lands on an interactive button, which needs both a trigger collider and
// the tag. Only the first point is tested, so a line under way can pass over buttons.
bool BorderDrawLogic::CheckActiveMechanics(eng::Vec2 point) const {
    auto buffer = Physics2DUtils::TmpColliders();
    const int found =
        eng::phys::Physics2D::Get().OverlapCircle(point, QueryRadius(), buffer, InteractiveButtonsMask);
    for (int k = 0; k < found; ++k)
        if (buffer[k]->IsTrigger() && buffer[k]->GetEntity().CompareTag(InteractiveButtonTag)) return true;
    return false;
}

void BorderDrawLogic::FinishDraw() {
    BorderObject* border = _currentBorder.Get();
    // A line of two points or fewer is discarded and does not use up a line.
    if (border && border->IsInitialized() && border->GetPointsAmount() > 2) {
        const auto& config = HubkitApp::GetGameConfig();
        // Refusal needs the config switch at 1 and a blocked stretch above the threshold; at
        // exactly the threshold the line is kept.
        if (config.cancelBorderInRestrictedZone == 1 &&
            border->EvalDisabledLineDist() > config.disabledLineCancelThreshold) {
            RefuseBorder();
            if (HapticService* haptic = ContextHaptics()) haptic->MakeDisableDraw();

        } else {
            MakeLightHaptic();
            if (_sessionData) _sessionData->ReduceLineCount();
            border->FinalizeBorder();
        }
    } else {
        ClearBorder();
    }
    // Cleared last, because RefuseBorder and ClearBorder both read _currentBorder.
    _isDrawing = false;
    _currentBorder = nullptr;
}

void BorderDrawLogic::RefuseBorder() {
    BorderObject* border = _currentBorder.Get();
    if (!border) return;
    border->ResetAnchors();
    // The object stays visible for RefusedLineSeconds, so its colliders go off now to keep the
    // dying line from touching anything.
    for (auto* collider : border->GetEntity().GetComponentsInChildren<eng::phys::Collider>()) collider->SetEnabled(false);
    // A quarter of the time left to the line: 0.8 seconds would give 0.2.
    const float part = RefusedLineSeconds / 4.f;
    for (VolumeLineRenderer* renderer : {border->volumeRenderer.Get(), border->disableVolumeRenderer.Get()})
        if (renderer) renderer->FlickColor(RefusedLineColor, 0.f, part);
    GetScene().Destroy(border->GetEntity(), RefusedLineSeconds);
}

// Drops the line at once, without flicker or haptics, and does nothing if no line was created.
void BorderDrawLogic::ClearBorder() {
    BorderObject* border = _currentBorder.Get();
    if (!border) return;
    border->ResetAnchors();
    GetScene().Destroy(border->GetEntity());
}

}  // namespace game
