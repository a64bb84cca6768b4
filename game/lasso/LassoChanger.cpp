#include "game/lasso/LassoChanger.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/lasso/ILassoGameController.h"

namespace game {

LASSODROP_REGISTER_TYPE(game::LassoChanger, "LassoChanger");

void LassoChanger::Init(SessionData& sessionData, LassoPhaseListener& listener) {
    _sessionData = &sessionData;
    _lassoPhaseListener = &listener;
}

ILassoGameController* LassoChanger::CreateLassoGameController() {
    const eng::Entity* prototype = lassoTemplate.Get();
    if (!prototype) {
        eng::Log::Error("LassoChanger has no lasso template");
        return nullptr;
    }
    eng::Entity& lasso = GetScene().Instantiate(*prototype);
    return lasso.GetComponent<ILassoGameController>();
}

}  // namespace game
