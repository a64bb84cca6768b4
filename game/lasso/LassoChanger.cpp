/*
 * Builds a playable lasso from a template and connects it to the session, the phase listener, a
 * drawing component and the sounds. Init has to run before either creation call, because both end
 * in the same setup check.
 */
#include "game/lasso/LassoChanger.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/session/PlayContext.h"
#include "game/lasso/LassoDrawController.h"
#include "game/lasso/LassoGameController.h"

namespace game {

void LassoChanger::Init(SessionData& sessionData, LassoPhaseListener& listener) {
    // Only addresses are kept, so both objects must outlive their use here.
    _sessionData = &sessionData;
    _lassoPhaseListener = &listener;
}

ILassoGameController* LassoChanger::CreateLassoGameController() {
    PlayContext* context = Context();
    // Without a context the lasso is still created, with a null sounds manager.
    return CreateLassoGameController(context ? context->GetSoundManager() : nullptr);
}

ILassoGameController* LassoChanger::CreateLassoGameController(SoundsManager* soundsManager) {
    // If a reference is unset or Init has not run, nothing is instantiated and the caller gets
    // null.
    if (!lassoTemplate || !lassoDrawObject || !_sessionData || !_lassoPhaseListener) {
        eng::Log::Error("Lasso changer is not set up");
        return nullptr;
    }
    eng::Entity& lasso = GetScene().Instantiate(lassoTemplate->GetEntity());
    HandContextTo(lasso);
    auto* controller = lasso.GetComponent<LassoGameController>();
    auto& drawController = lassoDrawObject->AddComponent<LassoDrawController>();
    HandContextTo(drawController.GetEntity());

    controller->Init(*_sessionData, *_lassoPhaseListener, drawController, soundsManager);
    return controller;
}

}  // namespace game
