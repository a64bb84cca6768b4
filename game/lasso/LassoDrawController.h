#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Math.h"
#include "engine/input/IPointerHandler.h"
#include "game/lasso/LassoFreeDrawLogic.h"
#include "game/session/PlayContext.h"

namespace eng::gfx {
class Camera;
}

namespace game {

class ILassoGameController;
class LassoStartPoint;
class SessionData;
class VolumeLineRenderer;

// Receives the pointer on the lasso drawing surface, shows the loop while it is drawn and hands the
// finished loop to the lasso controller.
class LassoDrawController : public eng::Component, public PlayContextUser, public eng::input::IPointerHandler {
public:
    static constexpr float PinDepth = 1.62f;

    float minDistBetweenPoints = 1.0f;

    void Init(VolumeLineRenderer* loopRenderer, eng::Entity* anchorPinTemplate, eng::Entity* particleSystem,
              ILassoGameController& controller, SessionData& sessionData);

    void OnPointerDown(const eng::input::PointerEventData& e) override;
    void OnDrag(const eng::input::PointerEventData& e) override;
    void OnPointerUp(const eng::input::PointerEventData& e) override;
    // World buttons under the finger get the same press.
    bool LetsPressThroughToWorld() const override { return true; }

    void ClearTempRenderer();
    // A loop too short to close: it shakes and flashes the failure colour, then goes.
    void RefuseLoop();
    static constexpr float RefusedLoopSeconds = 0.4f;
    void FinishDraw();
    const LassoFreeDrawLogic* GetDrawLogic() const { return _drawLogic.get(); }
    eng::Entity* GetPlacedPin() const { return _lassoAnchor.Get(); }

    void Update(float dt) override;

private:
    eng::Vec2 ToWorld(eng::Vec2 screen) const;
    // Moves the finger's particles there, starting them when asked.
    void MoveParticles(eng::Vec2 world, bool play);
    void StopParticles();
    eng::Routine ClearRefusedLoopLater(eng::Ref<eng::Entity> pin);

    eng::Ref<VolumeLineRenderer> _tempLassoRenderer;
    eng::Ref<eng::gfx::Camera> _cam;
    float _targetZ = 0;
    SessionData* _sessionData = nullptr;
    ILassoGameController* _controller = nullptr;
    std::unique_ptr<LassoFreeDrawLogic> _drawLogic;
    eng::Ref<eng::Entity> _lassoAnchorPinTemplate;
    eng::Ref<eng::Entity> _lassoAnchor;
    eng::Ref<eng::Entity> _particleSystem;
    bool _lassoStartPointEnabled = false;
    eng::Ref<LassoStartPoint> _startPoint;
    bool _drawing = false;
};

}  // namespace game
