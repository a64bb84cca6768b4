#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/input/PointerEventData.h"
#include "engine/input/IPointerHandler.h"

namespace game {

class BorderDrawLogic;
class SessionData;

// The full-screen surface on which lines are drawn: follows a touch only when it begins while a border
// stage waits for its lines, and hands it to the drawing logic.
class BorderDrawController : public eng::Component, public eng::input::IPointerHandler {
public:
    eng::Ref<BorderDrawLogic> drawLogic;

    template <class B>
    static void Describe(B& b) {
        b.Field("drawLogic", &BorderDrawController::drawLogic);
    }

    void Init(SessionData& sessionData);
    SessionData* GetSessionData() const { return _sessionData; }

    void OnPointerDown(const eng::input::PointerEventData& eventData) override;
    void OnDrag(const eng::input::PointerEventData& eventData) override;
    void OnPointerUp(const eng::input::PointerEventData& eventData) override;
    bool LetsPressThroughToWorld() const override { return true; }

    bool IsProcessingTouches() const { return _processTouches; }

private:
    bool _processTouches = false;
    SessionData* _sessionData = nullptr;
};

}  // namespace game
