/*
 * Turns pointer events on the drawing surface into a world-space loop and shows it. Init must run
 * first, because it builds the draw logic without which pointer events are ignored. Press, drag
 * and release are converted to world points and passed to that logic, which on release calls back
 * into FinishDraw, RefuseLoop or ClearTempRenderer. Update redraws the loop from the path the
 * logic holds.
 */
#include "game/lasso/LassoDrawController.h"

#include "engine/render/ParticleEffect.h"

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/routines/Routine.h"
#include "engine/tween/TransformTweens.h"
#include "game/border/VolumeLineRenderer.h"
#include "game/level/ChunkedLevel.h"
#include "game/level/LassoChunk.h"
#include "game/session/SessionData.h"
#include "game/lasso/ILassoGameController.h"
#include "game/lasso/LassoObject.h"
#include "game/lasso/LassoStartPoint.h"
#include "game/services/HapticService.h"
#include "game/services/RemoteConfig.h"

namespace game {

void LassoDrawController::Init(VolumeLineRenderer* loopRenderer, eng::Entity* anchorPinTemplate,
                               eng::Entity* particleSystem, ILassoGameController& controller,
                               SessionData& sessionData) {
    _tempLassoRenderer = loopRenderer;
    _lassoAnchorPinTemplate = anchorPinTemplate;
    _particleSystem = particleSystem;
    _controller = &controller;
    _cam = eng::gfx::Camera::Main();
    // Depth given to ScreenToWorldPoint: for a camera at z = -10 it is 10, the distance to the
    // plane z = 0.
    _targetZ = _cam ? -_cam->GetTransform().Position().z : 0.f;
    _drawLogic = std::make_unique<LassoFreeDrawLogic>(*this, minDistBetweenPoints, ContextHaptics()
);
    _sessionData = &sessionData;
    _lassoStartPointEnabled = RemoteConfig::Get().IsLassoStartPointEnabled();
    ChunkedLevel* level = sessionData.GetCurrentLevel();
    LassoChunk* chunk = level ? level->GetLassoChunk() : nullptr;
    _startPoint = chunk ? chunk->GetStartPoint() : nullptr;
    // The reference is kept after hiding, so the pointer handlers still turn a hidden start point;
    // only the press looks at the flag.
    if (!_lassoStartPointEnabled && _startPoint) _startPoint->Hide();
}

eng::Vec2 LassoDrawController::ToWorld(eng::Vec2 screen) const {
    // Without a camera the screen position is used unchanged as the world position.
    if (!_cam) return screen;
    return _cam->ScreenToWorldPoint(screen, _targetZ).XY();
}

void LassoDrawController::MoveParticles(eng::Vec2 world, bool play) {
    if (!_particleSystem) return;
    auto& t = _particleSystem->GetTransform();
    // Only x and y follow the finger; the particles keep their own depth.
    t.SetPosition({world, t.Position().z});
    if (play)
        for (eng::gfx::ParticleEffect* fx : _particleSystem->GetComponentsInChildren<eng::gfx::ParticleEffect>()) fx->Play();
}

void LassoDrawController::StopParticles() {
    if (!_particleSystem) return;
    for (eng::gfx::ParticleEffect* fx : _particleSystem->GetComponentsInChildren<eng::gfx::ParticleEffect>()) fx->Stop();
}

void LassoDrawController::OnPointerDown(const eng::input::PointerEventData& e) {
    const eng::Vec2 screenPosition = e.position;
    if (!_drawLogic) return;
    _sessionData->SendInputEvent();
    const eng::Vec2 t = ToWorld(screenPosition);
    _drawing = true;
    if (_lassoStartPointEnabled && _startPoint) {
        // With a start point the path begins there and is filled in up to the finger, and no pin
        // is placed. Otherwise the path begins under the finger and a pin marks the spot.
        _drawLogic->OnPointerDown(_startPoint->GetPosition().XY(), t);
    } else {
        _drawLogic->OnPointerDown(t);
        if (_lassoAnchorPinTemplate) {
            eng::Entity* parent = _tempLassoRenderer ? _tempLassoRenderer->GetEntity().Parent() : nullptr;
            _lassoAnchor = &GetScene().Instantiate(*_lassoAnchorPinTemplate, {t, PinDepth},
                                                   eng::Quat::Euler(90, 0, 0), parent);
        }
    }
    MoveParticles(t, true);
    if (_startPoint) _startPoint->LookOn(t - _startPoint->GetPosition().XY(), true);
}

void LassoDrawController::OnDrag(const eng::input::PointerEventData& e) {
    const eng::Vec2 screenPosition = e.position;
    // A drag counts only between a press and a release that this controller handled itself.
    if (!_drawLogic || !_drawing) return;
    const eng::Vec2 w = ToWorld(screenPosition);
    _drawLogic->OnPointerDrag(w);
    MoveParticles(w, false);
    if (_startPoint) _startPoint->LookOn(w - _startPoint->GetPosition().XY(), true);
}

void LassoDrawController::OnPointerUp(const eng::input::PointerEventData& e) {
    const eng::Vec2 screenPosition = e.position;
    if (!_drawLogic || !_drawing) return;
    _drawing = false;
    // This call may run FinishDraw, which deactivates this entity. The drawing flag is therefore
    // already down, and the particles and start point are still reset afterwards.
    _drawLogic->OnPointerUp(ToWorld(screenPosition));
    StopParticles();
    _sessionData->SendInputEndEvent();
    if (_startPoint) _startPoint->LookOn({0, 0}, false);
}

void LassoDrawController::Update(float) {
    // With two points or fewer the mesh is left as it was. A refused loop depends on this: its
    // path is already empty while the old mesh shakes and flashes.
    if (_drawLogic && _tempLassoRenderer && _drawLogic->GetPath().size() > 2)
        _tempLassoRenderer->UpdateMesh(_drawLogic->GetPath(), 0, 0);
}

void LassoDrawController::ClearTempRenderer() {
    if (_tempLassoRenderer) _tempLassoRenderer->Clear();
    if (_lassoAnchor) GetScene().Destroy(*_lassoAnchor);
    _lassoAnchor.Reset();
}

void LassoDrawController::RefuseLoop() {
    if (VolumeLineRenderer* loop = _tempLassoRenderer.Get()) {
        loop->FlickColor(LassoObject::FailureFlashColor, 0.f, RefusedLoopSeconds / 4.f);
        eng::tw::ShakePosition(loop->GetTransform(), RefusedLoopSeconds, 0.4f).SetLink(loop->GetEntity());
    }
    // The routine gets its own reference to the pin and the member is emptied at once. A press
    // during the next 0.4 seconds can then place a new pin that the routine will not destroy.
    eng::Ref<eng::Entity> pin = _lassoAnchor;
    _lassoAnchor.Reset();
    if (eng::Entity* p = pin.Get()) eng::tw::ShakePosition(p->GetTransform(), RefusedLoopSeconds, 0.4f).SetLink(*p);
    StartRoutine(ClearRefusedLoopLater(pin));
}

eng::Routine LassoDrawController::ClearRefusedLoopLater(eng::Ref<eng::Entity> pin) {
    co_await eng::wait::Seconds(RefusedLoopSeconds);
    if (eng::Entity* p = pin.Get()) GetScene().Destroy(*p);
    // A new loop under way keeps its drawing.
    if (_drawLogic && _drawLogic->GetPath().empty() && _tempLassoRenderer) _tempLassoRenderer->Clear();
}

void LassoDrawController::FinishDraw() {
    // The rope is built from the path first, so it already exists when the drawn loop disappears.
    // Renderer and drawing surface are then both switched off, which ends drawing for this
    // attempt.
    _controller->CreateLasso(_drawLogic->GetPath());
    ClearTempRenderer();
    if (_tempLassoRenderer) _tempLassoRenderer->GetEntity().SetActive(false);
    GetEntity().SetActive(false);
}

}  // namespace game
