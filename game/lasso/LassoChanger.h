#pragma once
#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "game/session/PlayContext.h"

namespace game {

class ILassoGameController;
class LassoGameController;
class LassoPhaseListener;
class SessionData;
class SoundsManager;

// Creates the lasso machinery for an attempt that starts in the lasso phase.
class LassoChanger : public eng::Component, public PlayContextUser {
public:
    eng::Ref<LassoGameController> lassoTemplate;
    eng::Ref<eng::Entity> lassoDrawObject;

    template <class B>
    static void Describe(B& b) {
        b.Field("lassoTemplate", &LassoChanger::lassoTemplate).Field("lassoDrawObject", &LassoChanger::lassoDrawObject);
    }

    eng::Entity* LassoDrawObject() const { return lassoDrawObject.Get(); }

    void Init(SessionData& sessionData, LassoPhaseListener& listener);
    // soundsManager: the game manager's (none in a bare test scene).
    ILassoGameController* CreateLassoGameController(SoundsManager* soundsManager);
    ILassoGameController* CreateLassoGameController();

private:
    SessionData* _sessionData = nullptr;
    LassoPhaseListener* _lassoPhaseListener = nullptr;
};

}  // namespace game
